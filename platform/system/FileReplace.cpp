#include "platform/system/FileReplace.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A temporary file's name for the file base: "." base "." and 16 lowercase
// hexadecimal digits of chance, then ".tmp". Only files of exactly this shape
// are ever taken for leftovers, so the user's own ".kvo.ini.backup" is safe.
constexpr std::size_t RandomDigits = 16;
constexpr std::string_view TemporarySuffix = ".tmp";

bool IsOurTemporary(std::string_view name, std::string_view base) {
    if (name.size() != 1 + base.size() + 1 + RandomDigits + TemporarySuffix.size() ||
        name[0] != '.' || name.substr(1, base.size()) != base || name[base.size() + 1] != '.' ||
        !name.ends_with(TemporarySuffix))
        return false;
    for (char c : name.substr(base.size() + 2, RandomDigits)) {
        if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f')) return false;
    }
    return true;
}

// A fresh name of that shape.
std::string TemporaryName(const std::string& prefix) {
    uint64_t chance = 0;
    if (getrandom(&chance, sizeof chance, 0) != sizeof chance) {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        chance = static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(getpid()) << 32;
    }
    char digits[RandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, chance);
    return prefix + digits + std::string(TemporarySuffix);
}

// Removes the temporary files that writes killed half-way left beside the
// file. A live writer holds a lock on its temporary file until the rename,
// so a file that can be locked has no writer any more (one that was taken
// before its writer locked it is noticed by the writer, see NamedTemporary).
struct TDirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

void RemoveLeftovers(const std::string& dir, const std::string& base) {
    std::unique_ptr<DIR, TDirCloser> d(opendir(dir.c_str()));
    if (!d) return;
    while (const dirent* e = readdir(d.get())) {
        if (!IsOurTemporary(e->d_name, base)) continue;
        int fd = openat(dirfd(d.get()), e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0) {
            unlinkat(dirfd(d.get()), e->d_name, 0);
        }
        close(fd);
    }
}

// A new temporary file named after prefix (its name written into name),
// locked until the rename, or -1. Between its creation and the lock another
// write may take it for a leftover and remove it: then the name no longer
// leads to it, and another is made.
int NamedTemporary(std::string& name, const std::string& prefix) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        name = TemporaryName(prefix);
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A file system without locks leaves the file unlocked, and no later
        // write can lock it either, so it is never taken.
        flock(fd, LOCK_EX);
        struct stat opened, named;
        if (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return fd;
        close(fd);
    }
    return -1;
}

} // namespace

bool Writable(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

std::optional<std::string> ReplacedFile(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

bool ReplaceFile(const std::string& path, std::string_view contents,
                 const std::function<void()>& beforeRename) {
    auto target = ReplacedFile(path);
    if (!target || target->empty()) return false;

    struct stat old;
    bool exists = stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && (!S_ISREG(old.st_mode) || !Writable(*target, old))) return false;
    mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());

    std::size_t slash = target->rfind('/');
    std::string dir = slash == std::string::npos ? "." : target->substr(0, slash + 1);
    std::string base = slash == std::string::npos ? *target : target->substr(slash + 1);
    struct stat dirStat;
    if (stat(dir.c_str(), &dirStat) != 0 || !Writable(dir, dirStat)) return false;
    std::string temp;
    int fd = NamedTemporary(temp, dir + (slash == std::string::npos ? "/." : ".") + base + ".");
    if (fd < 0) return false;

    bool ok = WriteAll(fd, contents) && fchmod(fd, mode) == 0;
    if (ok && exists && (old.st_uid != geteuid() || old.st_gid != getegid())) {
        // Only root can hand the file back to its owner; others keep theirs.
        [[maybe_unused]] int handedBack = fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && fsync(fd) == 0;
    if (ok && beforeRename) beforeRename();
    if (!ok || rename(temp.c_str(), target->c_str()) != 0) {
        unlink(temp.c_str());
        close(fd);
        return false;
    }
    close(fd);
    RemoveLeftovers(dir, base);
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}
