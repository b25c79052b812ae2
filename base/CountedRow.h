#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/LanguageCode.h"
#include "base/LineCounts.h"

// One row of a count as kvocount keeps it, many thousand at once: its name
// and reason are views of texts kept together elsewhere, so a row costs no
// allocation of its own.
struct TCountedRow {
    std::string_view Name;
    LanguageCode Code = lcOther;
    TLineCounts Counts;
    std::optional<std::string_view> Error; // why the file could not be counted
};
