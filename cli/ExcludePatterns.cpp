/*
 * Matches --exclude patterns with fnmatch, against one entry or, for a path that no walk went
 * down, against each directory on the way to it as well.
 */
#include "cli/ExcludePatterns.h"

#include <fnmatch.h>

bool Excluded(const std::vector<std::string>& patterns, std::string_view name,
              std::string_view path, std::size_t below) {
    if (patterns.empty()) return false;
    // below must not exceed path's size, or substr throws.
    const std::string nameText(name), pathText(path), belowText(path.substr(below));
    for (const std::string& pattern : patterns) {
        const char* p = pattern.c_str();
        if (pattern.find('/') == std::string::npos) {
            if (::fnmatch(p, nameText.c_str(), 0) == 0) return true;
        } else if (::fnmatch(p, belowText.c_str(), 0) == 0 ||
                   ::fnmatch(p, pathText.c_str(), 0) == 0) {
            return true;
        }
    }
    return false;
}

bool ExcludedBelowTop(const std::vector<std::string>& patterns, std::string_view path) {
    std::size_t begin = 0;
    while (true) {
        const std::size_t slash = path.find('/', begin);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        // For "a/b/c.h" this tries "a", "a/b" and "a/b/c.h".
        if (Excluded(patterns, path.substr(begin, end - begin), path.substr(0, end), 0))
            return true;
        if (slash == std::string_view::npos) return false;
        begin = slash + 1;
    }
}
