#pragma once

#include <span>

#include "base/CountedRow.h"

#include "cli/CommandLine.h"

// Puts rows that are in the default order (see CountTree) into order:
// by path in byte order, or by one count, largest first and equal counts by
// path, so the order never depends on how the files were counted.
void SortRows(std::span<TCountedRow> rows, RowOrder order);
