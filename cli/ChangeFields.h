#pragma once

#include <array>
#include <string_view>

#include "base/LineCounts.h"
#include "cli/GroupTotals.h"
#include "diff/DiffCounts.h"
#include "diff/DiffRow.h"

// The names every writer of a comparison uses for its kinds of lines and a
// file's status, in the order they are written.
struct TChangeKind {
    std::string_view Name;    // "added"
    std::string_view Heading; // "新規"
    const TLineCounts TDiffCounts::*Counts;
};

inline constexpr std::array<TChangeKind, 4> ChangeKinds = {{
    {"added", "新規", &TDiffCounts::Added},
    {"changed", "変更", &TDiffCounts::Changed},
    {"removed", "削除", &TDiffCounts::Removed},
    {"unchanged", "変更なし", &TDiffCounts::Unchanged},
}};

// An author's commits change lines; nothing of them is unchanged.
inline constexpr std::size_t AuthorKinds = 3;

// How many of the kinds a table of totals writes.
inline std::size_t KindsOf(GroupKind kind) {
    return kind == GroupKind::Author ? AuthorKinds : ChangeKinds.size();
}

// A file's status in JSON and CSV ("added"), and in the report and the
// workbook (the heading of its kind of lines, "新規").
std::string_view StatusName(DiffStatus status);
std::string_view StatusHeading(DiffStatus status);
