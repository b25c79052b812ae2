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

// A read either gives the text or says why the file could not be read.
struct TSourceRead {
    std::optional<TSourceText> Text;
    std::string Reason; // as the system words it; empty when Text is there
};

// Carriage returns are read but not kept. Reading at most this many file
// bytes per kept byte leaves room for a carriage return beside every kept
// byte, so that a file with CRLF (even CR CR LF) line ends fills the store
// first, while a file of little but carriage returns stops there instead of
// being read to its end.
inline constexpr std::size_t FileBytesPerKeptByte = 2;

// Reads the regular file of that exact name (relative to the current
// directory), keeping at most maxBytes bytes of text and reading at most
// FileBytesPerKeptByte * maxBytes bytes of the file. No text when the file
// cannot be opened or is no regular file (a FIFO or a device is never read).
TSourceRead ReadSourceFile(const std::string& fileName, std::size_t maxBytes);
