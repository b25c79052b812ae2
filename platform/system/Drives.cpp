/*
 * Maps two bracketed entries to directories and back: ChangeDrive enters the directory an entry
 * names, and DriveIndexOf finds the entry for a directory.
 */
#include "platform/system/Drives.h"

#include <cstdlib>
#include <memory>

#include "platform/system/Directory.h"

namespace {

bool IsInside(const std::string& directory, const std::string& top) {
    if (top.empty()) return false;
    if (top == "/") return directory.starts_with('/');
    std::string_view t = top;
    if (t.ends_with('/')) t.remove_suffix(1);
    // The byte after the match must end the name: "/home/al" holds "/home/al/x" but not
    // "/home/alan".
    return directory.starts_with(t) && (directory.size() == t.size() || directory[t.size()] == '/');
}

} // namespace

std::vector<std::string> DriveList() {
    return {RootDrive, HomeDrive};
}

bool ChangeDrive(std::string_view text) {
    if (text.size() < 3) return false;
    if (text[2] == '/') return ChangeDirectory("/");
    if (text[2] == '~') return ChangeDirectory(HomeDirectory());
    return false;
}

std::size_t DriveIndexOf(const std::string& directory) {
    std::string home = HomeDirectory();
    if (IsInside(directory, home)) return 1;
    // The current directory comes with links resolved; the home path may not.
    std::unique_ptr<char, decltype(&free)> real(realpath(home.c_str(), nullptr), &free);
    // 1 and 0 are the places of HomeDrive and RootDrive in DriveList, whose order must match.
    return real && IsInside(directory, real.get()) ? 1 : 0;
}
