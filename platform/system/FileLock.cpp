#include "platform/system/FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/system/FileReplace.h"

namespace {

// A write takes milliseconds, but a loaded machine can keep a writer from
// running for seconds; one that holds the lock longer than this is stuck.
constexpr auto LockWait = std::chrono::seconds(10);
constexpr auto LockRetry = std::chrono::microseconds(500);

// The bytes of the lock file that are locked.
constexpr off_t NextInLine = 0;
constexpr off_t Writing = 1;

} // namespace

TFileLock::TFileLock(const std::string& path) {
    const std::optional<std::string> target = ReplacedFile(path);
    if (!target) {
        held_ = true; // nothing there to write to: the write fails by itself
        return;
    }
    const std::size_t slash = target->rfind('/');
    const std::string lockPath =
        slash == std::string::npos
            ? "." + *target + ".lock"
            : target->substr(0, slash + 1) + "." + target->substr(slash + 1) + ".lock";
    // The lock file is made only where the write may make its own files.
    const std::string dir = slash == std::string::npos ? "." : target->substr(0, slash + 1);
    struct stat dirStat;
    if (stat(dir.c_str(), &dirStat) == 0 && Writable(dir, dirStat))
        fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    else
        fd_ = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        held_ = true;
        return;
    }
    // Two locks: the writer that holds the first is the next to take the
    // second, the one of the write itself. A writer that writes again at once
    // must take the first before the second, and finds it held by the one
    // waiting: no writer is kept waiting by another that never pauses.
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    if (!Take(NextInLine, deadline)) return;
    held_ = Take(Writing, deadline);
    Release(NextInLine);
}

bool TFileLock::Take(off_t byte, std::chrono::steady_clock::time_point deadline) const {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    while (fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        // A file system without locks has no other writer to wait for.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(LockRetry);
    }
    return true;
}

void TFileLock::Release(off_t byte) const {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    fcntl(fd_, F_OFD_SETLK, &lock);
}

TFileLock::~TFileLock() {
    if (fd_ >= 0) close(fd_);
}
