#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text-mode reading rule every reader of source files follows: a carriage
// return is dropped wherever it stands, and Ctrl-Z ends the text.

constexpr char CtrlZ = 0x1A;

// The part of block before a Ctrl-Z; ended tells whether one ended the text.
inline std::string_view BeforeCtrlZ(std::string_view block, bool& ended) {
    const std::size_t z = block.find(CtrlZ);
    ended = z != std::string_view::npos;
    return ended ? block.substr(0, z) : block;
}

// Appends bytes without their carriage returns, but no more than out can take
// below limit; returns false when a byte did not fit.
bool AppendWithoutCr(std::string& out, std::string_view bytes,
                     std::size_t limit = std::string::npos);
