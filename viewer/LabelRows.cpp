/*
 * Builds the rows of the label list and reads the ordinal back out of a row, so a row's text alone
 * is enough to identify its entry.
 */
#include "viewer/LabelRows.h"

#include <charconv>
#include <cstdio>

#include "platform/system/Cp932.h"

int LabelNumberWidth(int labelCount) {
    int width = 1;
    // Measures labelCount - 1, the highest ordinal counting from 0: 10000 entries still fit 4
    // digits, 10001 need 5. An empty list skips the loop and gets the minimum.
    for (int n = labelCount - 1; n >= 10; n /= 10)
        ++width;
    return width < 4 ? 4 : width;
}

std::string LabelRowText(std::string_view name, int ordinal, int numberWidth) {
    char number[24];
    std::snprintf(number, sizeof number, "%*d", numberWidth, ordinal);
    std::string row(name);
    row.append(LabelRowGap, ' ');
    row += number;
    return row;
}

// Names hold no blanks, so the number is what follows the last blank.
std::optional<int> LabelRowOrdinal(std::string_view row) {
    const std::size_t blank = row.find_last_of(' ');
    const std::string_view digits = blank == std::string_view::npos ? row : row.substr(blank + 1);
    int ordinal = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
    // Parsing must use up the whole tail: "12a" stops early, and a number too large for int sets
    // the error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return ordinal;
}

std::string LabelDisplayName(std::string_view name, TTextEncoding encoding) {
    return encoding == TTextEncoding::Cp932 ? Cp932ToUtf8(name) : std::string(name);
}
