#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Deterministic sources of a language (lcAsm, lcBasic, lcCpp, lcPascal) of
// about the given size: the same arguments always give the same bytes. The
// text looks like real code, with UTF-8 and Shift_JIS comments mixed in.
std::string GenerateCorpus(int16_t code, std::size_t bytes);

// The file name extension a corpus of the language is written with.
const char* CorpusExtension(int16_t code);
