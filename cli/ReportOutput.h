#pragma once

#include <string>

#include "cli/OutputTables.h"

// The report of a count as kvocount prints it: each path written as in a
// message, so a line feed in a name cannot split its row.
std::string ReportRows(const TCountTables& tables);

// The report followed by each table of totals.
std::string ReportWithSummary(const TCountTables& tables);
