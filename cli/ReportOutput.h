#pragma once

#include <span>
#include <string>

#include "base/CountedRow.h"

// The report of a count as kvocount prints it: each path written as in a
// message, so a line feed in a name cannot split its row.
std::string ReportRows(std::span<const TCountedRow> rows);

// The report followed by the totals of each language.
std::string ReportWithSummary(std::span<const TCountedRow> rows);
