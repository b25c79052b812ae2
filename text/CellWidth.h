#pragma once

#include <cstddef>
#include <string_view>

// Display cells: a half-width character is one cell, a wide or full-width one
// two (for Japanese text, exactly its Shift_JIS byte count).

// Cells of one code point: two for wide and full-width characters and for
// the double-byte characters of CP932, one for the rest.
int CellWidth(char32_t cp);

// Cells of a UTF-8 text; a byte that starts no sequence is one cell.
int Utf8Cells(std::string_view text);

// The longest prefix (in bytes) of text that fits in the given cells, never
// ending inside a character.
std::size_t Utf8PrefixForCells(std::string_view text, int cells);
