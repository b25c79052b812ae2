/*
 * Reads and changes the process-wide current directory and looks up the user's home; both lookups
 * accept only absolute paths.
 */
#include "platform/system/Directory.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

std::optional<std::string> CurrentDirectory() {
    std::unique_ptr<char, decltype(&free)> path(getcwd(nullptr, 0), &free);
    // Linux can report a directory outside the process's root with an "(unreachable)" prefix,
    // which is no absolute path.
    if (!path || path.get()[0] != '/') return std::nullopt;
    return std::string(path.get());
}

bool ChangeDirectory(const std::string& path) {
    return !path.empty() && chdir(path.c_str()) == 0;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && result->pw_dir[0] == '/')
        return result->pw_dir;
    return "/";
}
