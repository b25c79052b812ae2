#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/CountedRow.h"
#include "base/ExecRow.h"
#include "base/FileEntry.h"
#include "count/engine/CountOptions.h"

// The result table of a count holds at most this many rows.
constexpr std::size_t MaxExecRows = 512;

// One row per selected entry (Selected == 1), in table order, named by Name
// and Ext as stored; entries beyond the first MaxExecRows selected ones get
// no row.
std::vector<TExecRow> BuildExecRows(std::span<const TFileEntry> entries);

// Counts one row in place. Rows are independent of each other, so they may be
// counted in any order or at the same time.
void CountRow(TExecRow& row, const TCountOptions& options);

// Called after each row with its index and the grand totals so far.
using TRowCounted = std::function<void(std::size_t index, const TLineCounts& totals)>;

// Counts every row in order and returns the grand totals.
TLineCounts CountRows(std::span<TExecRow> rows, const TCountOptions& options,
                      const TRowCounted& rowCounted = {});

// The sum of the rows' counts.
TLineCounts GrandTotals(std::span<const TExecRow> rows);
TLineCounts GrandTotals(std::span<const TCountedRow> rows);

// "    %7ld    %7ld    %7ld    %7ld": total, executable, comment, other.
std::string RunningTotalsText(const TLineCounts& totals);
