#pragma once

#include <optional>
#include <string>

// The process's current directory as a full path, or nothing when it cannot
// be told (it was removed, or a part of it cannot be read).
std::optional<std::string> CurrentDirectory();

// Makes path (absolute, or relative to the current directory) current; on
// failure the current directory stays as it was.
bool ChangeDirectory(const std::string& path);

// The user's home directory: $HOME when it is an absolute path, else the
// password database's entry, else "/".
std::string HomeDirectory();
