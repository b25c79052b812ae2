#pragma once

#include <string_view>

// A blank is a space or a tab; no other white space counts as one.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// text without the blanks at its start and end.
inline std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}
