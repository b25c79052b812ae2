#pragma once

#include <vector>

// Icon 1001, the program's icon (32 x 32): a source page with lines of code
// and comment, and a red badge with a tally of five.
inline constexpr int ProgramIcon = 1001;
inline constexpr int ProgramIconSize = 32;

void RegisterProgramIcon();
// The icon as PNG data (also installed as the desktop icon).
const std::vector<unsigned char>& ProgramIconPng();
