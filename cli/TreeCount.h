#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ExecRow.h"
#include "cli/FileId.h"
#include "cli/TreeWalk.h"
#include "count/engine/CountOptions.h"

class TProgress;

// One counted file with what orders it and tells it apart from the same file
// reached by another path.
struct TTreeRow {
    TExecRow Row;
    uint32_t Arg = 0;
    bool Named = false;
    bool ViaLink = false;
    std::optional<TFileId> Id;
};

struct TTreeCount {
    std::vector<TTreeRow> Rows; // in no particular order
    std::vector<TWalkError> Errors;
};

// Walks the paths and counts the files found on jobs threads while the walk
// goes on; the walk waits whenever the threads fall behind, so memory holds
// the results and little more.
TTreeCount CountTree(const std::vector<std::string>& paths, const TWalkSettings& walk,
                     const TCountOptions& options, int jobs, TProgress& progress);

// Leaves one row per file. A PATH that names a file always keeps its row, and
// no row found in a tree stays beside it; otherwise the row reached without a
// symbolic link stays, of several the first in the default order. Puts the
// rows in the default order: by PATH as given, then by path.
void KeepEachFileOnce(std::vector<TTreeRow>& rows);
