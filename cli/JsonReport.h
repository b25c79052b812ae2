#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/CountedRow.h"
#include "base/LineCounts.h"
#include "cli/LanguageSummary.h"

// A JSON string literal of text; bytes that are not UTF-8 become U+FFFD so the
// output is always valid JSON.
std::string JsonString(std::string_view text);

// One JSON object with every row (path, language, counts, error) and the
// totals, on one line.
std::string JsonReport(std::span<const TCountedRow> rows, const TLineCounts& totals);

// One JSON object with the total of each language (its file count and counts)
// and the grand totals, on one line.
std::string JsonSummary(std::span<const TLanguageTotal> languages);
