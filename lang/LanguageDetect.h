#pragma once

#include <string_view>

#include "count/engine/Syntax.h"
#include "lang/Languages.h"

// Which row of the language table a file belongs to, by what the table
// knows; the file-type categories, which give assembly, BASIC, C/C++ and
// Pascal their extensions, are asked before any of these.

// By the file's name (without its directory): an exact file name first, then
// its extension, the longest that the table knows ("vcxproj.filters" before
// "filters"), in exact case before any case.
const TLanguage* LanguageOfFileName(std::string_view name);

// By a first line "#!PROGRAM ARGS" or "#!/usr/bin/env [-S] PROGRAM ARGS":
// the program's name, or that name without a version ("python3.11",
// "lua5.4", "guile-3.0").
const TLanguage* LanguageOfFirstLine(std::string_view line);

// The syntax an embedding names: a language's name, one of its aliases or
// extensions, in any case; none for a name the table does not know.
const TSyntax* SyntaxNamed(std::string_view name);
