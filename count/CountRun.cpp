/*
 * Makes rows from the selected entries, counts them in place and sums the results. GrandTotals
 * adds up the counts the rows hold when it is called, so it belongs after counting.
 */
#include "count/CountRun.h"

#include <cinttypes>
#include <cstdio>

#include "count/LineCount.h"

std::vector<TExecRow> BuildExecRows(std::span<const TFileEntry> entries) {
    std::vector<TExecRow> rows;
    for (const TFileEntry& entry : entries) {
        if (entry.Selected != 1) continue;
        // Tested after the selection, so unselected entries use up none of the limit.
        if (rows.size() == MaxExecRows) break;
        TExecRow row;
        row.Name = entry.Name + entry.Ext;
        row.FileName = entry.FileName;
        row.Code = entry.Code;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Counts and error are replaced, not added to, so counting a row again does not double it.
void CountRow(TExecRow& row, const TCountOptions& options) {
    TFileCount result = CountFile(row.FileName, row.Code, options);
    row.Counts = result.Counts;
    row.Error = std::move(result.Error);
}

TLineCounts CountRows(std::span<TExecRow> rows, const TCountOptions& options,
                      const TRowCounted& rowCounted) {
    TLineCounts totals;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CountRow(rows[i], options);
        totals += rows[i].Counts;
        // An empty std::function is skipped, as calling one would throw.
        if (rowCounted) rowCounted(i, totals);
    }
    return totals;
}

namespace {

template <class Row> TLineCounts SumOf(std::span<const Row> rows) {
    TLineCounts totals;
    for (const Row& row : rows)
        totals += row.Counts;
    return totals;
}

} // namespace

TLineCounts GrandTotals(std::span<const TExecRow> rows) {
    return SumOf(rows);
}

TLineCounts GrandTotals(std::span<const TCountedRow> rows) {
    return SumOf(rows);
}

std::string RunningTotalsText(const TLineCounts& totals) {
    // Four numbers of at most 20 characters and 16 spaces take 96 bytes, so nothing is cut.
    char text[128];
    std::snprintf(text, sizeof text,
                  "    %7" PRId64 "    %7" PRId64 "    %7" PRId64 "    %7" PRId64, totals.Total(),
                  totals.Executable, totals.Comment, totals.Other);
    return text;
}
