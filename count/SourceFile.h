#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reading source files at the edge of the counting core. Only regular files
// (or links to them) are read: a FIFO, socket, device or directory is refused
// without being read, so it can never block a count. Failures come back as
// the reason, ready for "PATH: reason".

inline constexpr std::string_view NotRegularFileReason = "not a regular file";

// The reason path cannot be counted, or nothing when it names a regular file.
// Looks at the file's status only; nothing is opened.
std::optional<std::string> CheckRegularFile(const std::string& path);

// Reads the regular file at path in large blocks, handing each to consume,
// until consume returns false or the file ends. Returns the reason on failure.
std::optional<std::string> ReadFileBlocks(const std::string& path,
                                          const std::function<bool(std::string_view)>& consume);
