#pragma once

#include <string>
#include <string_view>

// The text shown when a column has only cells display cells for it.
inline constexpr const char* Ellipsis = "…";
inline constexpr int EllipsisCells = 2;

// text whole when it takes at most cells; otherwise its longest prefix that
// leaves room for Ellipsis, then Ellipsis, never cut inside a character.
std::string FitToCells(std::string_view text, int cells);
