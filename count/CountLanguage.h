#pragma once

#include <cstdint>
#include <optional>

#include "base/LanguageCode.h"

// The language a file is counted with. A fixed language (a code 2 to 5)
// applies to every file but a program file, which is never read; without one
// a file keeps the code of its extension.
LanguageCode CountedLanguage(LanguageCode code, std::optional<LanguageCode> fixedLanguage);
