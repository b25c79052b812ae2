#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

// The lock of one writer at a time on a file that is replaced whole: held on
// a lock file beside it (".kvo.ini.lock" for kvo.ini), which stays, since the
// file itself changes with every replace. A writer waits its turn a little
// while, and no other that writes again and again keeps it waiting; a lock
// is let go when its holder ends, however it ends. Each lock is its own, also
// between threads of one process.
class TFileLock {
public:
    // Takes the lock for the file at path (the target, when path is a
    // symbolic link).
    explicit TFileLock(const std::string& path);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // False when another writer kept the lock beyond the wait. Where no lock
    // file can be made (a directory that is not writable), no write can make
    // its temporary file either, and the lock counts as held.
    bool Held() const { return held_; }

private:
    // Takes the lock on one byte of the lock file, waiting until deadline;
    // false when another writer kept it.
    bool Take(off_t byte, std::chrono::steady_clock::time_point deadline) const;
    void Release(off_t byte) const;

    int fd_ = -1;
    bool held_ = false;
};
