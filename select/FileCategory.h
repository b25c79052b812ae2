#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One file-type category: a display name and five extension slots (each an
// extension without its leading "."; an empty slot matches nothing).
struct TFileCategory {
    std::string Name;
    std::array<std::string, 5> Ext;
};

constexpr int CategoryCount = 6;
constexpr int AllFilesCategory = 0;
using TFileCategoryTable = std::array<TFileCategory, CategoryCount>;

// The six categories as they stand without a settings file.
const TFileCategoryTable& DefaultCategories();

// Language code 2..6 of the extension ext (with its leading ".") in category
// k, or 0 for no match. With k = 0, categories 1 to 4 are searched in order.
// Extensions compare without regard to ASCII case.
int16_t MatchCategory(const TFileCategoryTable& table, int k, std::string_view ext);

// The language code of a file found while listing with category k chosen, or
// nothing when the file is not listed. An empty ext becomes ".".
std::optional<int16_t> LanguageCodeOf(const TFileCategoryTable& table, int k, std::string& ext);
