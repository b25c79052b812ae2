/*
 * Lays out a file row so that the extensions line up.
 */
#include "select/FileRow.h"

#include <algorithm>

#include "select/DisplayText.h"
#include "select/FileList.h"
#include "text/CellFit.h"

// Names of 30 and extensions of 5 in 25 cells give 20.
int NameColumnCells(int widestName, int widestExt, int listCells) {
    return std::max(NameFieldCells, std::min(widestName, listCells - widestExt));
}

std::string FileRowText(const TFileEntry& entry, int nameCells) {
    return PadToCells(FitToCells(entry.Name, nameCells), nameCells) + entry.Ext;
}
