#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/LanguageCode.h"

// Deterministic sources of one of the four languages of the categories, of
// about the given size: the same arguments always give the same bytes. The
// text looks like real code, with UTF-8 and Shift_JIS comments mixed in.
std::string GenerateCorpus(LanguageCode code, std::size_t bytes);

// The file name extension a corpus of the language is written with.
const char* CorpusExtension(LanguageCode code);
