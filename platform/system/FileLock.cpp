#include "platform/system/FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/system/FileReplace.h"

namespace {

// A write takes milliseconds; a writer that holds the lock longer is stuck.
constexpr auto LockWait = std::chrono::seconds(3);
constexpr auto LockRetry = std::chrono::microseconds(500);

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
    if (fd_ < 0) fd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        held_ = true;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks has no other writer to wait for.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(LockRetry);
    }
    held_ = true;
}

TFileLock::~TFileLock() {
    if (fd_ >= 0) close(fd_);
}
