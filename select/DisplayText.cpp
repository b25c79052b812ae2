/*
 * Prepares texts for display; FieldText repairs the UTF-8 before it looks for control characters.
 */
#include "select/DisplayText.h"

#include "text/CellWidth.h"
#include "text/ControlCharacter.h"
#include "text/Utf8.h"

std::string DisplayText(std::string_view bytes) {
    return ValidUtf8(bytes);
}

std::string FieldText(std::string_view bytes) {
    return WithControlPlaceholders(DisplayText(bytes));
}

std::string PadToCells(std::string_view text, int cells) {
    std::string out(text);
    int have = Utf8Cells(text);
    // Counts cells, not bytes: a text 3 cells wide padded to 8 gets 5 blanks.
    if (have < cells) out.append(static_cast<std::size_t>(cells - have), ' ');
    return out;
}
