#pragma once

#include <span>
#include <string>

#include "base/ExecRow.h"
#include "count/Report.h"

// The report of a count as kvocount prints it: each path written as in a
// message, so a line feed in a name cannot split its row.
void ReportRows(std::span<const TExecRow> rows, const TTextSink& write);

// The report followed by the totals of each language.
void ReportWithSummary(std::span<const TExecRow> rows, const TTextSink& write);
