#pragma once

// Bitmap 1: the eight 12 x 12 icons of the file and directory lists side by
// side, masks in the top twelve rows (black where the icon is) and images in
// the bottom twelve (on black). Icon n is in columns 12n to 12n + 11: the
// parent directory, a directory, then one per language code 2 to 7.
inline constexpr int FileIconsBitmap = 1;
inline constexpr int FileIconSize = 12;
inline constexpr int FileIconCount = 8;

void RegisterFileIcons();
