#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/CountedRow.h"
#include "cli/FileId.h"
#include "cli/TextPool.h"
#include "cli/TreeWalk.h"
#include "cli/UntouchedAllocator.h"
#include "count/engine/CountOptions.h"

class TProgress;

// What orders a counted file and tells it apart from the same file reached
// by another path.
struct TRowKey {
    TFileId Id;
    uint32_t Arg = 0;
    bool HasId = false;
    bool Named = false;
    bool ViaLink = false;
};

struct TTreeCount {
    TFilledVector<TCountedRow> Rows; // in the default order, one per file
    TFilledVector<uint32_t> Args;    // Args[i] is the PATH Rows[i] was found from
    std::vector<TWalkError> Errors;
    TTextPool Texts; // the rows' names and reasons
    int Jobs = 1;    // the threads that counted, for the work on the rows after
};

// Walks the paths and counts the files found on jobs threads while the walk
// goes on; the walk waits whenever the threads fall behind, so memory holds
// the results and little more. Each row takes its name's bytes and a few
// dozen more. Throws std::bad_alloc, every thread ended, when memory runs
// short for anything but counting one file.
//
// Leaves one row per file. The first PATH that names a file keeps its row,
// and no other row of the file stays beside it (a second PATH naming it
// included); otherwise the row reached without a symbolic link stays, of
// several the first in the default order. The rows are in the default
// order, by PATH as given, then by path.
TTreeCount CountTree(const std::vector<std::string>& paths, const TWalkSettings& walk,
                     const TCountOptions& options, int jobs, TProgress& progress);
