/*
 * Builds the sheets of a count or a comparison and packs them into one titled workbook.
 */
#include "cli/Workbook.h"

#include "cli/WorkbookBytes.h"
#include "cli/WorkbookSheets.h"

std::string CountWorkbook(const TCountTables& tables) {
    return WorkbookBytes(CountSheets(tables), "kvocount");
}

std::string ChangeWorkbook(const TDiffTables& tables) {
    return WorkbookBytes(ChangeSheets(tables), tables.Old + " -> " + tables.New);
}
