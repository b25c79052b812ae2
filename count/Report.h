#pragma once

#include <span>
#include <string>

#include "base/CountedRow.h"
#include "base/ExecRow.h"
#include "base/LineCounts.h"
#include "version/Version.h"

// The title line of the report.
inline constexpr const char* ReportTitle = "Kelvano for Windows Ver " KVO_VERSION;

// The plain-text report of a count: title, an empty line, header, rule, one
// line per row (numbered from 1; total = executable + comment + other), rule
// and the grand line. Lines end in LF. The name column is as wide as the
// widest name in display cells, at least 12, and the headings stay over
// their figures.
std::string ReportText(std::span<const TExecRow> rows, const TLineCounts& totals);
std::string ReportText(std::span<const TCountedRow> rows, const TLineCounts& totals);
