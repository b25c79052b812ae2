#pragma once

#include <string>
#include <string_view>

// The path field's width, and what is left of a longer path: "/" + ".." and
// its last 22 cells.
constexpr int PathDisplayCells = 26;
constexpr int PathTailCells = 22;

// The text of the path field for the display text of a directory's path: the
// path itself when it fits in 26 cells, else "/.." followed by the longest
// tail of at most 22 cells that starts at a character boundary.
std::string PathDisplayText(std::string_view path);
