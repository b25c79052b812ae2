#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "select/FileCategory.h"

// The language code of a path by its extension: the text after the last "."
// of the file name (a name without "." has none), matched through the
// file-type categories as the desktop program lists a directory with every
// file shown.
int16_t LanguageOfPath(const TFileCategoryTable& categories, std::string_view path);

// "asm", "basic", "cpp", "pascal", or nothing for a code that is not counted.
const char* LanguageName(int16_t code);

// The code of one of those names.
std::optional<int16_t> LanguageOfName(std::string_view name);
