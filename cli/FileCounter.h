#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/LanguageCode.h"
#include "base/LineCounts.h"
#include "cli/FileId.h"
#include "cli/TreeWalk.h"
#include "count/engine/CountOptions.h"

struct TCountedFile {
    TLineCounts Counts;
    std::optional<std::string> Error;
    std::optional<TFileId> Id;
    uint64_t Bytes = 0;
};

// Counts files one after another: one open and one status check per file,
// read through the counting core's reused buffers. A file large enough to
// be worth it is cut into pieces counted on up to threads threads.
class TFileCounter {
public:
    TFileCounter(const TCountOptions& options, int threads);

    // Called with the file's size once it is open, before it is read.
    using TOpened = std::function<void(uint64_t size)>;

    // The lines of the regular file the walk found, in its language, opened
    // where the walk listed it. A file that turns out not to be a regular
    // file is refused without being read.
    TCountedFile Count(const TWalkFile& walked, const TOpened& opened = {});

private:
    const TCountOptions& options_;
    int threads_;
};
