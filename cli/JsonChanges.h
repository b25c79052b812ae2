#pragma once

#include <string>

#include "cli/OutputTables.h"

// One JSON object with the versions compared ("old", "new"), a row per file
// (path, old_path, status, language, old_language, then the added, changed,
// removed and unchanged lines, each as executable, comment, other and total;
// approximate and error where they apply) and the totals, on one line.
std::string JsonChanges(const TDiffTables& tables);

// The same with the tables of totals ("languages", "directories",
// "authors") instead of the files.
std::string JsonChangeSummary(const TDiffTables& tables);
