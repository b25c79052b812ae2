#pragma once

#include <cstdint>
#include <string_view>

#include "base/LanguageCode.h"
#include "count/engine/CountOptions.h"
#include "diff/DiffCounts.h"

// One version of a file: its bytes and the language it is counted in.
struct TFileVersion {
    std::string_view Bytes;
    LanguageCode Code = lcOther;
};

struct TFileDiff {
    TDiffCounts Counts;
    bool Approximate = false; // the line diff ran out of work (diff/LineDiff.h)
};

// How lines are told apart: by default blanks and carriage returns do not
// matter; exact compares them too.
enum class LineCompare { IgnoreBlanks, Exact };

// Compares the counted lines of two versions of a file, each classified in
// its own language and read in its own encoding (valid UTF-8 as it is,
// anything else as Shift_JIS), so a file only converted from one to the other
// is unchanged. Lines in no count (empty ones) take no part.
TFileDiff DiffFile(const TFileVersion& oldVersion, const TFileVersion& newVersion,
                   const TCountOptions& options, LineCompare compare);
