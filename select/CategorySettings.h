#pragma once

#include <string>

#include "select/FileCategory.h"

class TProfile;

// Widths of the category fields, counted in display cells.
constexpr int CategoryNameCells = 31;
constexpr int CategorySlotCells = 11;

// The FILTER key of category k (0-5) and slot (0 the name, 1-5 the
// extensions): "filter" followed by the two digits.
std::string FilterKey(int category, int slot);

// The six categories from the FILTER keys, each missing key taking its
// default; names are cut to 31 cells and slots to 11, never inside a
// character. Sets the store's section to FILTER.
TFileCategoryTable ReadCategories(TProfile& profile);

// Writes all 36 FILTER keys. Sets the store's section to FILTER.
void WriteCategories(TProfile& profile, const TFileCategoryTable& table);
