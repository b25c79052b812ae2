#pragma once

#include <string>
#include <string_view>

// Text limits of fixed-size text fields: statics, edits, transfer records.

// text cut to at most textLimit - 1 bytes (the limit counts the
// terminating NUL of the caller's buffer), never inside a character;
// textLimit 0 means no limit.
std::string FitTextLimit(std::string_view text, unsigned textLimit);

// text cut to at most maxChars characters (code points; a byte that starts
// no UTF-8 sequence is one); maxChars 0 means no limit.
std::string FitCharLimit(std::string_view text, unsigned maxChars);

// Copies text into buffer of size bytes as a NUL-terminated string, cut as
// FitTextLimit; returns the bytes copied.
int CopyToBuffer(std::string_view text, char* buffer, int size);
