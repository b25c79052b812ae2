#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

struct io_uring;

// Reads small files whole, a group at a time, through the kernel's
// submission ring: one system call opens, reads and closes every file of a
// group, and the files never take a descriptor of the process, whose table
// every thread would otherwise lock for each open and each close. Reads
// nothing where the ring cannot be set up (an old kernel, a sandbox that
// forbids it, too little memory).
class TSmallFileReader {
public:
    static constexpr std::size_t GroupFiles = 8;
    // A file is read whole when it is smaller than this.
    static constexpr std::size_t BufferBytes = 32 * 1024;

    struct TFile {
        int DirFd;        // the directory it was listed in
        const char* Name; // its name there, never followed if a link
    };

    TSmallFileReader();
    ~TSmallFileReader();
    TSmallFileReader(const TSmallFileReader&) = delete;
    TSmallFileReader& operator=(const TSmallFileReader&) = delete;

    bool Works() const { return ring_ != nullptr && !broken_; }

    // Reads up to GroupFiles files. Text(i) is then the i-th one's bytes,
    // until the next Read; nothing when it was not read whole (it could
    // not be opened or read, it may be larger, or it is empty and may be no
    // regular file): such a file is for the usual way, which tells why.
    void Read(std::span<const TFile> files);
    std::optional<std::string_view> Text(std::size_t i) const;
    // The i-th file's first BufferBytes bytes, when it has as many and may
    // have more.
    std::optional<std::string_view> Start(std::size_t i) const;

private:
    std::unique_ptr<io_uring> ring_;
    std::unique_ptr<char, void (*)(void*)> buffers_;
    std::array<int, GroupFiles> read_{};
    bool broken_ = false;
};
