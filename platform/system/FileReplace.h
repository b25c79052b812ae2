#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

// Replaces the file at path with contents, or creates it, so that a reader
// sees either the old file or the new one whole: the new text goes into a
// temporary file in the same directory, which is then renamed over the old.
// The old file's permissions are kept; a new file gets 0666 less the umask.
// A symbolic link is followed, so the link stays. Returns false, with nothing
// changed, when the file is not writable, the directory is missing or not
// writable, or the disk is full; a file or directory without any write bit
// counts as read-only even for the superuser. beforeRename runs once the temporary file
// is complete, just before the rename. After a successful replace, the
// temporary files that earlier writes killed half-way left beside the file
// are removed: only regular files of the user's, of exactly the names the
// writes make (".kvo.ini.", 16 hexadecimal digits, ".tmp" for kvo.ini), and
// none that a live write still holds.
bool ReplaceFile(const std::string& path, std::string_view contents,
                 const std::function<void()>& beforeRename = {});

// The file that a replace of path writes: the target of a symbolic link, else
// path itself; nothing for a link that leads nowhere.
std::optional<std::string> ReplacedFile(const std::string& path);

// Writable for us (path's status is st), and not marked read-only by having
// no write bit at all: such a file or directory stays as it is even for the
// superuser.
bool Writable(const std::string& path, const struct stat& st);
