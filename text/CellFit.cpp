/*
 * Shortens text to a column's width, measured in cells.
 */
#include "text/CellFit.h"

#include "text/CellWidth.h"

std::string FitToCells(std::string_view text, int cells) {
    if (Utf8Cells(text) <= cells) return std::string(text);
    if (cells < EllipsisCells) return std::string(text.substr(0, Utf8PrefixForCells(text, cells)));
    // With 5 cells, "abcdefg" keeps 3 cells and becomes "abc…".
    std::string fitted(text.substr(0, Utf8PrefixForCells(text, cells - EllipsisCells)));
    return fitted + Ellipsis;
}
