/*
 * Resolves paths and climbs from a directory towards "/" in search of a ".git", with plain system
 * calls alone.
 */
#include "cli/GitTop.h"

#include <cstdlib>
#include <unistd.h>

std::optional<std::string> RealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::optional<std::string> GitTopAbove(std::string dir) {
    while (true) {
        if (::access((dir + "/.git").c_str(), F_OK) == 0) return dir;
        const std::size_t slash = dir.rfind('/');
        if (slash == std::string::npos || dir.size() <= 1) return std::nullopt;
        // "/a/b" becomes "/a", and "/a" becomes "/" rather than an empty string; the root is then
        // tested apart, as the last step.
        dir.resize(slash == 0 ? 1 : slash);
        if (dir == "/")
            return ::access("/.git", F_OK) == 0 ? std::optional<std::string>("/") : std::nullopt;
    }
}
