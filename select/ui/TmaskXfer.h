#pragma once

#include <cstddef>

// The file-type dialog's transfer record: 35 NUL-terminated UTF-8 texts, one
// per edit control in the order Tmask constructs them.
//
//   fields  0-23  rows 1-4: name, then extension slots 1-5 (six per row)
//   fields 24-27  tab widths of rows 1-4
//   field  28     tab width of row 5
//   fields 29-34  row 5: name, then extension slots 1-5
inline constexpr int TmaskFieldCount = 35;
// Bytes per field including the NUL.
inline constexpr std::size_t TmaskTextSize = 255;
inline constexpr int TmaskRows = 5;
inline constexpr int TmaskExtSlots = 5;

struct TmaskXfer {
    char Field[TmaskFieldCount][TmaskTextSize] = {};
};

// Field index of row 1-5's name.
constexpr int TmaskNameField(int row) {
    return row < TmaskRows ? (row - 1) * 6 : 29;
}
// Field index of row 1-5's extension slot 1-5.
constexpr int TmaskExtField(int row, int slot) {
    return TmaskNameField(row) + slot;
}
// Field index of row 1-5's tab width.
constexpr int TmaskTabField(int row) {
    return row < TmaskRows ? 23 + row : 28;
}
