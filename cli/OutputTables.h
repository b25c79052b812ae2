#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/CountedRow.h"
#include "cli/GroupTotals.h"
#include "diff/DiffRow.h"

// What a count writes: its rows, and the tables of totals asked for.
struct TCountTables {
    std::span<const TCountedRow> Files;
    std::vector<TGroupTable> Groups;
    int Jobs = 1; // threads the rows' lines may be made on
};

// What a comparison writes: the versions compared, one row per file, and the
// tables of totals asked for.
struct TDiffTables {
    std::string Old, New;
    std::span<const TDiffRow> Files;
    std::vector<TGroupTable> Groups;
};

// The comparison's totals over all its files.
TDiffCounts TotalChanges(std::span<const TDiffRow> files);
