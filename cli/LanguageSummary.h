#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/CountedRow.h"
#include "base/LineCounts.h"

// The rows of one language added up.
struct TLanguageTotal {
    int16_t Code = 0; // lcAsm..lcPascal, or lcOther for every file of no language
    int64_t Files = 0;
    TLineCounts Counts;
};

// One total per language that has rows: assembly, BASIC, C/C++, Pascal, then
// the files of no language.
std::vector<TLanguageTotal> LanguageTotals(std::span<const TCountedRow> rows);

// The per-language table printed after the report, ending in the grand line.
std::string SummaryText(std::span<const TLanguageTotal> totals);
