#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "select/FileCategory.h"

// The language code of a path by its name: the extension through the
// file-type categories first, as the desktop program lists a directory with
// every file shown (they decide assembly, BASIC, C/C++ and Pascal, and
// program files), then the language table by exact file name and extension
// (a batch file's ".bat" too). A name ending in ".in", a template that
// configure fills, is taken without it.
LanguageCode LanguageOfPath(const TFileCategoryTable& categories, std::string_view path);

// Whether the file-type categories make a path a program file (".EXE",
// ".COM", ".BAT"): one that no fixed language applies to.
bool IsProgramFile(const TFileCategoryTable& categories, std::string_view path);

// The code of the language a regular file's first line names ("#!..."), or
// lcOther; reads no more than that line's start. The file is name at the
// directory at (openat), a link followed only with follow.
LanguageCode LanguageOfFirstLineOf(int at, const char* name, bool follow);

// The table's command-line name of a code ("asm", "cpp", "python", ...), or
// nothing for a code that is not counted.
const char* LanguageName(LanguageCode code);

// The code of one of those names.
std::optional<LanguageCode> LanguageOfName(std::string_view name);
