#pragma once

// Dialog 202, the file-type categories 1 to 5.
inline constexpr int MaskDialog = 202;
// Puts the built-in categories into the fields.
inline constexpr int MaskDefaults = 113;

// The ids of the edit fields, in the order of the dialog's transfer record.
inline constexpr int MaskEditIds[35] = {
    101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119,
    120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 136, 130, 131, 132, 133, 134, 135,
};

void RegisterMaskDialog();
