#pragma once

#include <string>

// The lock of one writer at a time on a file that is replaced whole: held on
// a lock file beside it (".kvo.ini.lock" for kvo.ini), which stays, since the
// file itself changes with every replace. Another process's lock is waited
// for a little while; a lock is let go when its holder ends, however it ends.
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
    int fd_ = -1;
    bool held_ = false;
};
