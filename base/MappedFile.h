#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/SourceFile.h"

// A large regular file mapped whole, read-only, so that its bytes are
// counted where the kernel keeps them instead of copied into a buffer
// first; a long read lets go of the pages behind it as it goes. Several
// threads may read one mapping at once.
class TMappedFile {
public:
    // The first size bytes of the file open as fd, mapped; nothing where its
    // file system does not map files or SIGBUS cannot be caught.
    static std::unique_ptr<TMappedFile> Map(int fd, uint64_t size);

    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    // Hands the bytes from offset from up to to (at most the size mapped) to
    // consume in blocks, until consume returns false or the range ends; then
    // returns nothing. Once the file is found shorter than it was mapped,
    // returns the offset from which the rest of the range is to be read from
    // the file itself, which gives what is left of it (every later read of
    // the mapping returns at once).
    std::optional<uint64_t> Read(uint64_t from, uint64_t to, const TBlockConsumer& consume) const;

private:
    TMappedFile(int fd, const char* bytes, uint64_t size) : fd_(fd), bytes_(bytes), size_(size) {}

    // Whether the file still holds every byte before offset end, told by
    // the page after them, not by the bytes themselves.
    bool StillThere(uint64_t end) const;

    int fd_; // not owned
    const char* bytes_;
    uint64_t size_;
    mutable std::atomic<bool> shrunk_{false};
};
