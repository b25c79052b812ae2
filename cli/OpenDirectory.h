#pragma once

#include <unistd.h>

// A directory the walk has opened. What is listed in it is opened through it,
// never by its path again, so a directory swapped meanwhile for a link cannot
// lead the walk out of the tree. Shared by the files found in it until they
// have been counted.
class TOpenDirectory {
public:
    explicit TOpenDirectory(int fd) : fd_(fd) {}
    ~TOpenDirectory() { ::close(fd_); }
    TOpenDirectory(const TOpenDirectory&) = delete;
    TOpenDirectory& operator=(const TOpenDirectory&) = delete;

    int Fd() const { return fd_; }

private:
    int fd_;
};
