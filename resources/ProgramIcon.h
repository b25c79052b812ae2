#pragma once

#include <vector>

#include "resources/PngImage.h"

// Icon 1001, the program's icon (32 x 32): a source page with lines of code
// and comment, and a red badge with a tally of five.
inline constexpr int ProgramIcon = 1001;
inline constexpr int ProgramIconSize = 32;

void RegisterProgramIcon();
// Its colours by pixel-art key, for the same icon drawn at other sizes.
const std::vector<TPaletteEntry>& ProgramIconPalette();
// The icon as PNG data (also installed as the desktop icon).
const std::vector<unsigned char>& ProgramIconPng();
