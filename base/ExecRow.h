#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/LanguageCode.h"
#include "base/LineCounts.h"

// One row of a count: what is shown, what is opened, how it is counted, and
// its counts once the row has been counted.
struct TExecRow {
    std::string Name;     // display name
    std::string FileName; // the exact name to open
    LanguageCode Code = lcOther;
    TLineCounts Counts;
    std::optional<std::string> Error; // why the file could not be counted
};
