#pragma once

#include <optional>
#include <string>

// Where a git work tree may begin, found without libgit2: starting it costs
// more than a whole small count (it reads the certificate store), and so does
// loading it (kvocount-ext.so), so trees outside any repository do neither.

// path with every link resolved and made absolute, or nothing when it cannot be.
std::optional<std::string> RealPath(const std::string& path);

// The nearest of dir (absolute, resolved) and the directories above it that
// holds a ".git".
std::optional<std::string> GitTopAbove(std::string dir);
