#pragma once

#include <string>

#include "cli/OutputTables.h"

// The workbook of a count (CountSheets) and of a comparison (ChangeSheets), as
// WorkbookBytes makes it.
std::string CountWorkbook(const TCountTables& tables);
std::string ChangeWorkbook(const TDiffTables& tables);
