#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Utf8.h"

// The one place that converts CP932 (Shift_JIS) text. Built on glibc's
// converter through a table made once, so decoding costs a look-up per
// character.

// The code point of one CP932 character (one byte, or a lead and a trail
// byte), or NoCharacter when the bytes decode to nothing.
char32_t Cp932CharToUnicode(std::string_view ch);

// Converts a CP932 text to UTF-8; every byte that decodes to nothing becomes
// U+FFFD, so nothing is dropped.
std::string Cp932ToUtf8(std::string_view text);

// Converts a UTF-8 text to CP932; nothing when the text is not UTF-8 or holds a
// character CP932 has no code for. Of the codes for one character the lowest
// is written.
std::optional<std::string> Utf8ToCp932(std::string_view text);
