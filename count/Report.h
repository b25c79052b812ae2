#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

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
// their figures. A name is written as in a message (control characters and
// bytes that are not UTF-8 as \n or \xNN), so each row is one line.
std::string ReportText(std::span<const TExecRow> rows, const TLineCounts& totals);

// Handed each piece of a text in order.
using TTextSink = std::function<void(std::string_view)>;

// The same report handed to write a line at a time, so that no more than a
// line of its padded rows is held at once.
void WriteReport(std::span<const TExecRow> rows, const TLineCounts& totals, const TTextSink& write);
void WriteReport(std::span<const TCountedRow> rows, const TLineCounts& totals,
                 const TTextSink& write);
