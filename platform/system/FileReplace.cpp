#include "platform/system/FileReplace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The file a write should land in: the target of a symbolic link.
std::optional<std::string> ResolveTarget(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// Writable for us, and not marked read-only by having no write bit at all:
// such a file or directory stays as it is even for the superuser.
bool Writable(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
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

} // namespace

bool ReplaceFile(const std::string& path, std::string_view contents,
                 const std::function<void()>& beforeRename) {
    auto target = ResolveTarget(path);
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
    std::string temp = dir + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;

    bool ok = WriteAll(fd, contents) && fchmod(fd, mode) == 0;
    if (ok && exists && (old.st_uid != geteuid() || old.st_gid != getegid())) {
        // Only root can hand the file back to its owner; others keep theirs.
        [[maybe_unused]] int handedBack = fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && beforeRename) beforeRename();
    if (!ok || rename(temp.c_str(), target->c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}
