#pragma once

#include <string>
#include <string_view>

// Control characters: C0 (below U+0020), DEL and C1 (U+0080 to U+009F). In a
// name on the screen each shows as ControlPlaceholder, one cell like the
// character it stands for, so a line feed cannot split a row nor an escape
// sequence reach the display.
inline bool IsControlCharacter(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

inline constexpr char32_t ControlPlaceholder = U'?';

// utf8 with every control character as ControlPlaceholder; all else, bytes
// that are no UTF-8 too, as it is.
std::string WithControlPlaceholders(std::string_view utf8);
