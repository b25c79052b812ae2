#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/LanguageCode.h"

// One file-type category: a display name and five extension slots (each an
// extension without its leading "."; an empty slot matches nothing).
struct TFileCategory {
    std::string Name;
    std::array<std::string, 5> Ext;
};

constexpr int CategoryCount = 6;
constexpr int AllFilesCategory = 0;
using TFileCategoryTable = std::array<TFileCategory, CategoryCount>;

// The six categories as they stand without a settings file: those of the
// four languages from the language table, all files first, other files last.
const TFileCategoryTable& DefaultCategories();

// The category of other files, whose extensions mark program files by default.
constexpr int OtherCategory = 5;

// The language code of a file found while listing with category k chosen, or
// nothing when the file is not listed. An empty ext becomes ".". Extensions
// compare without regard to ASCII case; with k = 0, the categories of the
// four languages are searched in order.
std::optional<LanguageCode> LanguageCodeOf(const TFileCategoryTable& table, int k,
                                           std::string& ext);
