#pragma once

#include <string>

#include "select/FileCategory.h"

// What --languages prints: every language of the table, one a line, its
// command-line name first (a word of its own, as completion scripts read
// it), then its name, extensions, file names, "#!" programs and comment
// forms. Assembly, BASIC, C/C++ and Pascal have the extensions their
// file-type categories give them.
std::string LanguageListText(const TFileCategoryTable& categories);

// The same as a JSON array of objects, one per language, with the keys
// "name", "display", "extensions", "filenames", "interpreters",
// "line_comments", "block_comments" (pairs) and "doc_comments".
std::string LanguageListJson(const TFileCategoryTable& categories);
