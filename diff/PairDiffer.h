#pragma once

#include <span>

#include "diff/DiffRow.h"
#include "diff/TreeDiffSettings.h"
#include "diff/TreePairing.h"
#include "diff/TreeVersion.h"

// Compares pairs of files one after another, reading each version through
// its reader: a file alone is added or removed whole; a pair whose content is
// the same (the same git object, or the same bytes) in the same language is
// classified once.
class TPairDiffer {
public:
    TPairDiffer(TVersionReader& oldReader, std::span<const TVersionFile> oldFiles,
                TVersionReader& newReader, std::span<const TVersionFile> newFiles,
                const TDiffSettings& settings)
        : oldReader_(oldReader), newReader_(newReader), oldFiles_(oldFiles), newFiles_(newFiles),
          settings_(settings) {}

    // The row of a pair; a failure to read or to compare is its error.
    TDiffRow Diff(const TFilePair& pair);

private:
    void Fill(TDiffRow& row, const TFilePair& pair);

    TVersionReader& oldReader_;
    TVersionReader& newReader_;
    std::span<const TVersionFile> oldFiles_, newFiles_;
    const TDiffSettings& settings_;
};
