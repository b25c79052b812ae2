#include "base/MappedFile.h"

#include <algorithm>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>

#include "base/MappedRangeGuard.h"

namespace {

// As the blocks read into a buffer: the counters see the same slices.
constexpr uint64_t BlockBytes = 64 * 1024;
constexpr uint64_t PageSize = 4096;
// Pages read are let go in steps this large, so that a large file read on
// one thread holds little of it mapped at a time; smaller steps, or letting
// go of each piece that threads read side by side, cost a flush of every
// busy processor's address cache each time, for nothing the kernel could
// not take back by itself (the pages stay cached either way).
constexpr uint64_t ReleaseBytes = 16 << 20;

} // namespace

std::unique_ptr<TMappedFile> TMappedFile::Map(int fd, uint64_t size) {
    if (size == 0 || !TMappedRangeGuard::Install()) return nullptr;
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (bytes == MAP_FAILED) return nullptr;
    return std::unique_ptr<TMappedFile>(new TMappedFile(fd, static_cast<const char*>(bytes), size));
}

TMappedFile::~TMappedFile() {
    ::munmap(const_cast<char*>(bytes_), size_);
}

bool TMappedFile::StillThere(uint64_t end) const {
    // A cut takes every page past the file's new end: while the page after
    // the block's last one is there, all of the block is.
    const uint64_t after = (end + PageSize - 1) / PageSize * PageSize;
    if (after < size_) {
        const TMappedRangeGuard guard(bytes_ + after, bytes_ + after + 1);
        static_cast<void>(*static_cast<const volatile char*>(bytes_ + after));
        return !guard.Faulted();
    }
    // In the mapping's last page a cut leaves zeros, not a fault.
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) >= size_;
}

std::optional<uint64_t> TMappedFile::Read(uint64_t from, uint64_t to,
                                          const TBlockConsumer& consume) const {
    to = std::min(to, size_);
    uint64_t kept = (from + PageSize - 1) / PageSize * PageSize; // mapped from here on
    for (uint64_t at = from; at < to;) {
        if (at >= kept + ReleaseBytes) {
            const uint64_t upTo = at / PageSize * PageSize;
            ::madvise(const_cast<char*>(bytes_ + kept), upTo - kept, MADV_DONTNEED);
            kept = upTo;
        }
        const uint64_t end = std::min(to, at + BlockBytes);
        if (shrunk_ || !StillThere(end)) {
            shrunk_ = true;
            return at;
        }
        const TMappedRangeGuard guard(bytes_ + at, bytes_ + end);
        const bool more =
            consume(std::string_view(bytes_ + at, static_cast<std::size_t>(end - at)));
        // Cut while counted: what the counter saw of the block's end were
        // zeros, and the file itself is read on behind it.
        if (guard.Faulted()) {
            shrunk_ = true;
            return end;
        }
        if (!more) return std::nullopt;
        at = end;
    }
    return std::nullopt;
}
