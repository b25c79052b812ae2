#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/LineCounts.h"
#include "cli/FileId.h"
#include "cli/SmallFileReader.h"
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
// be worth it is cut into pieces counted on up to threads threads. Small
// files whose listing told which they are go in groups through one reader.
class TFileCounter {
public:
    TFileCounter(const TCountOptions& options, int threads);

    // Called with the file's size once it is open, before it is read.
    using TOpened = std::function<void(uint64_t size)>;

    // The lines of the regular file the walk found, in its language, opened
    // where the walk listed it. A file that turns out not to be a regular
    // file is refused without being read.
    TCountedFile Count(const TWalkFile& walked, const TOpened& opened = {});

    // Whether walked may be counted in a group: to be read, listed in a
    // directory as a regular file and known by its listing.
    bool Groups(const TWalkFile& walked) const;
    static constexpr std::size_t GroupFiles = TSmallFileReader::GroupFiles;
    // The counts of up to GroupFiles files that Groups allows, each read
    // whole at once, into counted[i] for files[i]; a file that could not be
    // read so is left without counts, for Count.
    void CountGroup(std::span<const TWalkFile> files,
                    std::span<std::optional<TCountedFile>> counted);

private:
    const TCountOptions& options_;
    int threads_;
    TSmallFileReader small_;
};
