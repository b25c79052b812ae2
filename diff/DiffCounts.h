#pragma once

#include "base/LineCounts.h"

// The counted lines of a comparison: added and changed lines by their class
// in the new version, removed ones by their class in the old, unchanged ones
// by the new.
struct TDiffCounts {
    TLineCounts Added;
    TLineCounts Changed;
    TLineCounts Removed;
    TLineCounts Unchanged;

    TDiffCounts& operator+=(const TDiffCounts& other) {
        Added += other.Added;
        Changed += other.Changed;
        Removed += other.Removed;
        Unchanged += other.Unchanged;
        return *this;
    }

    bool operator==(const TDiffCounts&) const = default;
};
