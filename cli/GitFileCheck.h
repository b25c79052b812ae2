#pragma once

#include <optional>
#include <string>

// libgit2 reads git's own files whole, with no limit and no care for what
// they are: a FIFO would keep it waiting for ever, a huge file would fill the
// memory. Each file it would read is first looked at here; a file that is
// not there is fine (git does without it).

// Why the file at path (in messages: shown) is unfit for libgit2 to read,
// or nothing when it is fit or absent.
std::optional<std::string> UnfitGitFile(const std::string& path, const std::string& shown);

// Why the files libgit2 reads to open the repository whose work tree's top is
// top, and to apply its rules, are unfit, or nothing: ".git" (a directory, or
// a file naming one), its config, index, info/exclude and the directory it
// shares them with (a linked work tree's "commondir").
std::optional<std::string> UnfitRepositoryFiles(const std::string& top);
