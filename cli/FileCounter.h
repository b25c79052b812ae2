#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/FileId.h"
#include "count/CountOptions.h"
#include "count/LineCounts.h"

struct TCountedFile {
    TLineCounts Counts;
    std::optional<std::string> Error;
    std::optional<TFileId> Id;
    uint64_t Bytes = 0;
};

// Counts files one after another with one page-aligned read buffer, kept for
// the counter's life: one open, one fstat and the reads per file, nothing
// allocated per file. One counter per thread.
class TFileCounter {
public:
    explicit TFileCounter(const TCountOptions& options);
    ~TFileCounter();
    TFileCounter(const TFileCounter&) = delete;
    TFileCounter& operator=(const TFileCounter&) = delete;

    // Called with the file's size once it is open, before it is read.
    using TOpened = std::function<void(uint64_t size)>;

    // The lines of the regular file at path in the language of code. A file
    // that turns out not to be a regular file is refused without being read.
    TCountedFile Count(const std::string& path, int16_t code, const TOpened& opened = {});

private:
    struct TFree {
        void operator()(char* p) const;
    };

    const TCountOptions& options_;
    std::unique_ptr<char, TFree> buffer_;
};
