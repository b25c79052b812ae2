#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/LineCounts.h"
#include "count/LineCount.h"
#include "count/engine/CountOptions.h"

// Counting a file in a child process whose address space is bounded, so that
// a count that holds a whole line fails instead of passing on a large machine.

// The address space the process uses now, from /proc/self/statm (pages).
inline uint64_t AddressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Counts path in a child process whose address space may grow by at most
// headroom bytes; the counts, or nothing when the child failed.
inline std::optional<TLineCounts> CountWithinMemory(const std::string& path, LanguageCode code,
                                                    const TCountOptions& options,
                                                    uint64_t headroom) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const uint64_t limit = AddressSpaceBytes() + headroom;
        const rlimit as{limit, limit};
        ::setrlimit(RLIMIT_AS, &as);
        const TFileCount result = CountFile(path, code, options);
        const int64_t counts[3] = {result.Counts.Executable, result.Counts.Comment,
                                   result.Counts.Other};
        const bool written =
            !result.Error && ::write(out[1], counts, sizeof counts) == sizeof counts;
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    int64_t counts[3];
    const bool read = ::read(out[0], counts, sizeof counts) == sizeof counts;
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return TLineCounts{counts[0], counts[1], counts[2]};
}
