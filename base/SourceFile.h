#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Reading source files at the edge of the counting core. Only regular files
// (or links to them) are read: a FIFO, socket, device or directory is refused
// without being read, so it can never block a count. A file is read only up
// to the size it had when it was opened, so one that grows meanwhile still
// ends; one that claims no size (the kernel's own files) is read to its end.
// Failures come back as the reason, ready for "PATH: reason". A large file
// is read through a mapping of it where its file system allows, a file cut
// short meanwhile still as one read would.

inline constexpr std::string_view NotRegularFileReason = "not a regular file";

// Handed each block read; returns false to stop reading.
using TBlockConsumer = std::function<bool(std::string_view)>;

class TMappedFile;

// One open regular file.
class TSourceFile {
public:
    // The file at path opened for reading, or the reason it cannot be.
    static std::variant<TSourceFile, std::string> Open(const std::string& path);
    // The file name in the directory open as dirFd (or AT_FDCWD); a symbolic
    // link is refused unless followLink.
    static std::variant<TSourceFile, std::string> OpenAt(int dirFd, const char* name,
                                                         bool followLink);

    TSourceFile(TSourceFile&& other) noexcept;
    TSourceFile& operator=(TSourceFile&& other) noexcept;
    TSourceFile(const TSourceFile&) = delete;
    TSourceFile& operator=(const TSourceFile&) = delete;
    ~TSourceFile();

    // From this size on a file is read through a mapping where its file
    // system allows: smaller, mapping and unmapping it costs more than the
    // kernel's copy saved, above all on many threads at once.
    static constexpr uint64_t MappedFileBytes = 16 << 20;

    // The size the file had when it was opened: all that is ever read of it,
    // unless it claimed none.
    uint64_t Size() const { return size_; }
    uint64_t Device() const { return device_; }
    uint64_t Inode() const { return inode_; }

    // Reads the bytes from offset from up to to (at most Size(); a file of no
    // size to its end) in large blocks, handing each to consume, until
    // consume returns false or the range or the file ends. Several threads
    // may read one file at once.
    std::optional<std::string> Read(uint64_t from, uint64_t to,
                                    const TBlockConsumer& consume) const;

    // The whole file, as Read.
    std::optional<std::string> ReadAll(const TBlockConsumer& consume) const {
        return Read(0, size_, consume);
    }

private:
    TSourceFile(int fd, uint64_t size, uint64_t device, uint64_t inode);

    int fd_;
    uint64_t size_;
    uint64_t device_;
    uint64_t inode_;
    std::unique_ptr<TMappedFile> mapped_; // for a large file
};

// The reason to give for a failure that came as an exception: running out of
// memory says so as the system would.
std::string ReasonOf(const std::exception& failure);

// The reason path cannot be counted, or nothing when it names a regular file.
// Looks at the file's status only; nothing is opened.
std::optional<std::string> CheckRegularFile(const std::string& path);

// Reads the regular file at path in large blocks, handing each to consume,
// until consume returns false or the file ends. Returns the reason on failure.
std::optional<std::string> ReadFileBlocks(const std::string& path, const TBlockConsumer& consume);
