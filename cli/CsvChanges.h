#pragma once

#include <string>

#include "cli/GroupTotals.h"
#include "cli/OutputTables.h"

// The header "path,old_path,status,language,old_language," and, for each of
// added, changed, removed and unchanged, its executable, comment, other and
// total ("added_executable"...), then one line per file.
std::string CsvChanges(const TDiffTables& tables);

// One table of totals of a comparison: the fields that name its lines (see
// CsvGroupHeader), then the kinds of lines as in CsvChanges.
std::string CsvChangeSummary(const TGroupTable& group);
