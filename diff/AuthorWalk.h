#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "diff/DiffCounts.h"
#include "diff/GitRepository.h"
#include "diff/TreeDiffSettings.h"

// The lines one author added, changed and removed over a range of commits.
struct TAuthorTotal {
    std::string Name;
    std::string Email;
    int64_t Commits = 0;
    TDiffCounts Counts; // nothing unchanged: only what the commits changed
};

struct TAuthorWalkSettings {
    TDiffSettings Diff;      // Jobs: commits compared at once
    bool AllParents = false; // every commit of the range, not only the first-parent line
    // Gives a file its language; false leaves it out.
    std::function<bool(TVersionFile&)> Keep;
};

// Walks the commits reachable from newRevision but not from oldRevision (by
// default only along first parents), compares each with its first parent and
// adds its lines to its author as git records the author, with .mailmap
// applied. With AllParents, merge commits are left out: their lines are
// those of the commits merged. Authors in byte order of name, then e-mail;
// or why the walk cannot be made.
std::variant<std::vector<TAuthorTotal>, std::string>
AuthorTotals(const TGitRepository& repository, const std::string& oldRevision,
             const std::string& newRevision, const TAuthorWalkSettings& settings);
