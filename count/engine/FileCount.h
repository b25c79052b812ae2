#pragma once

#include <optional>
#include <string>

#include "base/LineCounts.h"

// The counts of one file, or why it could not be counted.
struct TFileCount {
    TLineCounts Counts;
    std::optional<std::string> Error; // why the file could not be counted
};
