#pragma once

#include <cstdint>
#include <string>

// One entry of a viewer's label and function index.
struct IndexEntry {
    std::string name; // at most MaxNameBytes bytes, cut at a character boundary
    int16_t line = 0; // 0-based line that defines it

    static constexpr std::size_t MaxNameBytes = 47;
};
