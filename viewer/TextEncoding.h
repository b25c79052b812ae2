#pragma once

#include <cstddef>
#include <string_view>

// How a viewer reads the bytes of its file for display and for stepping over
// characters. Decided once per file: valid UTF-8 is UTF-8, anything else CP932.
enum class TTextEncoding { Utf8, Cp932 };

TTextEncoding EncodingOf(std::string_view bytes);

// Length in bytes of the character at p (at least 1, never past end).
std::size_t CharLengthAt(TTextEncoding encoding, const char* p, const char* end);

// The longest prefix of text of at most maxBytes bytes that ends on a
// character boundary.
std::size_t PrefixForBytes(TTextEncoding encoding, std::string_view text, std::size_t maxBytes);
