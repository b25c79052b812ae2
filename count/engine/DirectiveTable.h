#pragma once

#include <span>
#include <string_view>

// The data-area directives of one assembly dialect, in table order.
using TDirectiveTable = std::span<const std::string_view>;

constexpr int DialectCount = 3;

// The table of dialect 0 (68x00), 1 (80x86) or 2 (H8); any other index gives
// an empty table.
TDirectiveTable DirectiveTable(int dialect);
