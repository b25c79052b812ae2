/*
 * Shortens a file name to a given number of display cells, giving up padding and base name before
 * the extension.
 */
#include "count/RowName.h"

#include "text/CellFit.h"
#include "text/CellWidth.h"

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

} // namespace

std::string FitRowName(std::string_view name, int cells) {
    if (Utf8Cells(name) <= cells) return std::string(name);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return FitToCells(WithoutTrailingBlanks(name), cells);
    const std::string_view base = WithoutTrailingBlanks(name.substr(0, dot));
    const std::string_view ext = WithoutTrailingBlanks(name.substr(dot));
    const int baseCells = cells - Utf8Cells(ext);
    // An extension that leaves no room even for the ellipsis is cut along with the base.
    if (baseCells < EllipsisCells) return FitToCells(std::string(base) + std::string(ext), cells);
    std::string fitted = FitToCells(base, baseCells);
    // With 10 cells, ".CPP" leaves 6 for the base; blanks fill what the fitted base leaves free.
    fitted.append(static_cast<std::size_t>(baseCells - Utf8Cells(fitted)), ' ');
    return fitted + std::string(ext);
}
