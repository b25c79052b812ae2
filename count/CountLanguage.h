#pragma once

#include <cstdint>
#include <optional>

// The language a file is counted with. A fixed language (a code 2 to 5)
// applies to every file but a program file, which is never read; without one
// a file keeps the code of its extension.
int16_t CountedLanguage(int16_t code, std::optional<int16_t> fixedLanguage);
