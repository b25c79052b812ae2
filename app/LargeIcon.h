#pragma once

#include <vector>

// The program's icon drawn again at 48 x 48 for the desktop (menus and
// launchers ask for that size); the same page, lines and badge as icon 1001.
inline constexpr int LargeIconSize = 48;

const std::vector<unsigned char>& LargeIconPng();
