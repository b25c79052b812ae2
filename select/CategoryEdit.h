#pragma once

#include <array>
#include <string_view>

#include "select/FileCategory.h"

// A category as the file-type dialog leaves it: the name as typed and every
// extension with its ASCII letters in upper case, cut to the field widths
// (31 and 11 cells) as the settings are read, never inside a character.
TFileCategory EditedCategory(std::string_view name, const std::array<std::string_view, 5>& exts);
