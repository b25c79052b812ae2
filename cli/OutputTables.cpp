/*
 * Adds up the counts of a comparison's files, starting from a default-made total.
 */
#include "cli/OutputTables.h"

TDiffCounts TotalChanges(std::span<const TDiffRow> files) {
    TDiffCounts total;
    for (const TDiffRow& row : files)
        total += row.Counts;
    return total;
}
