#pragma once

#include <string>

#include "cli/OutputTables.h"

// The report of a comparison: the title, the versions compared, then one row
// per file (numbered from 1, with its status and path, "old -> new" when it
// moved) with its added, changed, removed and unchanged lines as executable,
// comment and other, and the grand totals. Paths are written as in messages.
std::string ChangeReport(const TDiffTables& tables);

// The report followed by each table of totals (languages, directories,
// authors).
std::string ChangeReportWithSummary(const TDiffTables& tables);
