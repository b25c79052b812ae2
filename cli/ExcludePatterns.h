#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Whether an --exclude pattern matches an entry: one without "/" matches the
// entry's name, one with "/" the path below the PATH (from below on) or the
// whole path.
bool Excluded(const std::vector<std::string>& patterns, std::string_view name,
              std::string_view path, std::size_t below);

// Whether a pattern matches a path below the top of a version, or any
// directory on the way to it.
bool ExcludedBelowTop(const std::vector<std::string>& patterns, std::string_view path);
