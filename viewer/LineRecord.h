#pragma once

#include <cstdint>
#include <string>

// One loaded line of a viewer.
struct LineRecord {
    std::string text;       // as read, without its line end; at most 1022 bytes
    uint8_t depth = 0;      // C/C++: brace depth after the line
    uint8_t isFunction = 0; // 1 for a function or label line
};
