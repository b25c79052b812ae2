#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/TreeWalk.h"
#include "diff/GitRepository.h"
#include "diff/TreePairing.h"
#include "diff/TreeVersion.h"

// The two versions a comparison reads, with their files (in path order) and
// how those pair.
struct TComparedVersions {
    std::unique_ptr<TGitRepository> Repository; // for two revisions
    std::unique_ptr<TTreeVersion> Old, New;
    std::vector<TVersionFile> OldFiles, NewFiles;
    std::vector<TFilePair> Pairs;
    std::vector<TWalkError> Errors; // directories that could not be read
    // Whether a file of a revision takes part (and its language); for
    // --by-author.
    std::function<bool(TVersionFile&)> Keep;
};

// The versions the command line names (OLD and NEW: two files, two
// directories, or two revisions of the repository around the current
// directory), narrowed to its PATHs, their files found as a count finds
// them; or why they cannot be compared.
std::variant<TComparedVersions, std::string> ComparedVersions(const TCommandLine& cl,
                                                              const TWalkSettings& walk);
