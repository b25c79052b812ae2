#pragma once

#include <span>
#include <vector>

#include "diff/DiffRow.h"
#include "diff/TreeDiffSettings.h"
#include "diff/TreePairing.h"
#include "diff/TreeVersion.h"

// One row per pair (diff/PairDiffer.h), in the pairs' order, compared on up
// to Jobs threads.
std::vector<TDiffRow> DiffTrees(const TTreeVersion& oldVersion,
                                std::span<const TVersionFile> oldFiles,
                                const TTreeVersion& newVersion,
                                std::span<const TVersionFile> newFiles,
                                std::span<const TFilePair> pairs, const TDiffSettings& settings);
