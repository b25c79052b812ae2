/*
 * Turns the raw texts of the file-type dialog into a category, cutting first and then raising the
 * extensions' letters; empty slots stay empty.
 */
#include "select/CategoryEdit.h"

#include <string>

#include "select/CategorySettings.h"
#include "text/CellWidth.h"

namespace {

std::string CutToCells(std::string_view text, int cells) {
    return std::string(text.substr(0, Utf8PrefixForCells(text, cells)));
}

// Changes only the bytes a to z, so the bytes of multibyte UTF-8 characters, all 0x80 or above,
// and the text's length stay as they are.
std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace

TFileCategory EditedCategory(std::string_view name, const std::array<std::string_view, 5>& exts) {
    TFileCategory category;
    category.Name = CutToCells(name, CategoryNameCells);
    for (std::size_t s = 0; s < exts.size(); ++s)
        category.Ext[s] = AsciiUpper(CutToCells(exts[s], CategorySlotCells));
    return category;
}
