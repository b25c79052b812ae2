#pragma once

#include <string>

#include "cli/OutputTables.h"
#include "count/Report.h"

// The report of a count as kvocount prints it: each path written as in a
// message, so a line feed in a name cannot split its row.
void ReportRows(const TCountTables& tables, const TTextSink& write);

// The report followed by each table of totals.
void ReportWithSummary(const TCountTables& tables, const TTextSink& write);
