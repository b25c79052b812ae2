#pragma once

#include <optional>
#include <sys/types.h>
#include <unistd.h>

// A directory the walk has opened. What is listed in it is opened through it,
// never by its path again, so a directory swapped meanwhile for a link cannot
// lead the walk out of the tree. Shared by the files found in it until they
// have been counted.
class TOpenDirectory {
public:
    explicit TOpenDirectory(int fd);
    ~TOpenDirectory() { ::close(fd_); }
    TOpenDirectory(const TOpenDirectory&) = delete;
    TOpenDirectory& operator=(const TOpenDirectory&) = delete;

    int Fd() const { return fd_; }

    // The device of the files listed here, on a file system whose listing
    // gives each file's own inode number (not so everywhere: an overlay may
    // give that of a layer below), so a file listed is known without looking
    // at it; nothing elsewhere.
    std::optional<dev_t> ListedDevice() const { return listedDevice_; }

private:
    int fd_;
    std::optional<dev_t> listedDevice_;
};
