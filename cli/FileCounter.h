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
#include "count/LanguageCount.h"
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

    // A file that takes a thread some milliseconds: it is counted alone.
    static constexpr uint64_t LargeFileBytes = 1 << 20;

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
    // whole at once (a longer one on from its first bytes, opened once more
    // and still the file listed), into counted[i] for files[i]; a file that
    // could not be read so, or is large, is left without counts, for Count.
    void CountGroup(std::span<const TWalkFile> files,
                    std::span<std::optional<TCountedFile>> counted);

private:
    // The counts of a text read by read, as of a file read the usual way.
    TCountedFile CountRead(LanguageCode code, const TTextReader& read) const;
    // The counts of the file walked, whose first bytes are start: nothing
    // when it is not the file listed any more, or too small or large for it.
    std::optional<TCountedFile> CountOn(const TWalkFile& walked, std::string_view start) const;

    const TCountOptions& options_;
    int threads_;
    TSmallFileReader small_;
};
