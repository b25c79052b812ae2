#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "diff/TreeVersion.h"

// One row of a comparison of two trees: a file of the old version (by its
// index), of the new one, or of both.
struct TFilePair {
    std::optional<std::size_t> Old;
    std::optional<std::size_t> New;
    bool Same = false; // both hold the same git object: the content is known to be the same
};

using TRename = std::pair<std::string, std::string>; // old path, new path

// Pairs the files of the same path, then those that renames pair (git's
// renames and moves); the files left over stay alone. Both lists are in the
// order of their paths, and so are the pairs (by new path, old path where
// there is no new one).
std::vector<TFilePair> PairFiles(std::span<const TVersionFile> oldFiles,
                                 std::span<const TVersionFile> newFiles,
                                 std::span<const TRename> renames);

// Pairs files left alone whose content is the same, or nearly so (at least
// half their lines alike), as one moved file: each new file with the old one
// most like it. Only files of a language are paired, and the search for
// nearly equal ones gives up on more than MaxMoveCandidates files a side.
constexpr std::size_t MaxMoveCandidates = 2000;
void PairMovedFiles(std::vector<TFilePair>& pairs, std::span<const TVersionFile> oldFiles,
                    std::span<const TVersionFile> newFiles, TVersionReader& oldReader,
                    TVersionReader& newReader);
