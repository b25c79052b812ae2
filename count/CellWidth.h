#pragma once

#include <cstddef>
#include <string_view>

// Display cells: a half-width character is one cell, a wide or full-width one
// two (for Japanese text, exactly its Shift_JIS byte count).

// Cells of one code point: two for wide and full-width characters and for
// the double-byte characters of CP932, one for the rest.
int CellWidth(char32_t cp);

// Length in bytes of the UTF-8 character at p (1 for a byte that starts no
// well-formed sequence, so such bytes step one at a time).
std::size_t Utf8CharLength(const char* p, const char* end);

// The code point of a well-formed UTF-8 sequence of len bytes.
char32_t DecodeUtf8Char(const char* p, std::size_t len);

// Cells of a UTF-8 text; a byte that starts no sequence is one cell.
int Utf8Cells(std::string_view text);

// The longest prefix (in bytes) of text that fits in the given cells, never
// ending inside a character.
std::size_t Utf8PrefixForCells(std::string_view text, int cells);
