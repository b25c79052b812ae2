#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/SourceFile.h"
#include "diff/GitHandle.h"

class TGitRepository;

// What git's index knows of the files of the work tree. A file whose status
// (times, size, inode, owner) is still the one the index recorded, and which
// was not changed in the instant the index was written, holds the object the
// index names for it, as git itself takes it; where git converts nothing on
// the way to the work tree, it holds the object's very bytes and can be read
// from disk instead of being inflated from the object database.
class TWorkTreeIndex {
public:
    // The index of the repository's work tree as it is now; an empty one for a
    // bare repository, one without an index, or one whose files git may
    // convert.
    explicit TWorkTreeIndex(const TGitRepository& repository);
    // An index that vouches for no file.
    TWorkTreeIndex() = default;

    // The work-tree file at path (below the top), opened, when it holds the
    // object id; nothing otherwise. Safe to ask from several threads at once.
    std::optional<TSourceFile> Open(const std::string& path, const git_oid& id) const;

private:
    std::string top_;
    TGitHandle<git_index> index_;
    std::timespec written_{};                     // when the index file was last written
    std::vector<const git_index_entry*> entries_; // of stage 0, by path
};
