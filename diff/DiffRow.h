#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/LanguageCode.h"
#include "diff/DiffCounts.h"

enum class DiffStatus { Added, Removed, Changed, Unchanged };

// One file of a comparison.
struct TDiffRow {
    std::string Path;          // in the new version; in the old one for a removed file
    std::string OldPath;       // in the old version; empty for an added file
    LanguageCode Code = lcOther;    // the language of the new version (the old one when removed)
    LanguageCode OldCode = lcOther; // the language of the old version
    DiffStatus Status = DiffStatus::Unchanged;
    TDiffCounts Counts;
    bool Approximate = false;         // the line diff gave up on finding the fewest changes
    std::optional<std::string> Error; // why a version could not be read
};
