#include "platform/system/RuntimeDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr mode_t PrivateMode = 0700;

// Ours alone: a real directory (not a link), owned by the user, with no
// rights for anyone else.
bool IsPrivateDirectory(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 07777) == PrivateMode;
}

std::string TempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string root = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

} // namespace

std::string EnsureRuntimeDirectory() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set != nullptr && *set != '\0') return set;
    const std::string base = TempRoot() + "/kvo-runtime-" + std::to_string(getuid());
    std::string dir = base;
    // The umask must not narrow the rights of a directory made here.
    if (mkdir(dir.c_str(), PrivateMode) == 0)
        chmod(dir.c_str(), PrivateMode);
    else if (errno != EEXIST)
        return {};
    if (!IsPrivateDirectory(dir)) {
        std::vector<char> name(base.begin(), base.end());
        for (const char c : std::string("-XXXXXX"))
            name.push_back(c);
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) return {};
        dir = name.data();
        chmod(dir.c_str(), PrivateMode);
        if (!IsPrivateDirectory(dir)) return {};
    }
    if (setenv("XDG_RUNTIME_DIR", dir.c_str(), 1) != 0) return {};
    return dir;
}
