#pragma once

#include <vector>

#include "cli/CommandLine.h"
#include "cli/TreeCount.h"

// Puts rows that are in the default order (see KeepEachFileOnce) into order:
// by path in byte order, or by one count, largest first and equal counts by
// path, so the order never depends on how the files were counted.
void SortRows(std::vector<TCountedRow>& rows, RowOrder order);
