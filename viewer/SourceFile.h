#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A source file read as text: carriage returns dropped wherever they stand,
// nothing after the first Ctrl-Z.
struct TSourceText {
    std::string bytes;
    bool more = false; // text followed beyond the byte limit
};

// Reads the regular file of that exact name (relative to the current
// directory), keeping at most maxBytes bytes of text. None when it cannot be
// opened or is no regular file (a FIFO or a device is never read).
std::optional<TSourceText> ReadSourceFile(const std::string& fileName, std::size_t maxBytes);
