#pragma once

#include <string>
#include <string_view>

// Names and paths as shown: valid UTF-8 stays as it is, and every byte that
// starts no UTF-8 character becomes U+FFFD.
std::string DisplayText(std::string_view bytes);

// text followed by blanks up to the given display cells; longer text whole.
std::string PadToCells(std::string_view text, int cells);
