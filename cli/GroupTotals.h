#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/CountedRow.h"
#include "base/LineCounts.h"
#include "diff/DiffCounts.h"
#include "diff/DiffRow.h"

// What a table of totals adds up by.
enum class GroupKind { Language, Directory, Author };

// One line of a table of totals: a language (no name for the files of no
// language), a directory or an author.
struct TGroupTotal {
    std::optional<std::string> Name;
    std::string Email;   // an author's
    int64_t Files = 0;   // files, or an author's commits
    TLineCounts Counts;  // of a count
    TDiffCounts Changes; // of a comparison
};

// What each kind of table of totals is called where it is written.
struct TGroupNames {
    const char* JsonList;      // "languages"
    const char* Field;         // "language": the JSON and CSV field of a line's name
    const char* ReportHeading; // "言語"
    const char* SheetName;     // "言語"
};
const TGroupNames& NamesOf(GroupKind kind);

struct TGroupTable {
    GroupKind Kind = GroupKind::Language;
    std::vector<TGroupTotal> Rows; // by name in byte order, the one without a name last
};

// The directory of path at depth: its first depth directory names ("." for a
// file with none), so "src/lib/a.c" is "src" at depth 1 and "src/lib" at 2
// and deeper.
std::string DirectoryOf(std::string_view path, int depth);

// The totals of each language, or of each directory at depth, of a count's
// rows or of a comparison's (by the new version's language and path, the
// old one's for a removed file).
TGroupTable LanguageTotals(std::span<const TCountedRow> rows);
TGroupTable DirectoryTotals(std::span<const TCountedRow> rows, int depth);
TGroupTable LanguageTotals(std::span<const TDiffRow> rows);
TGroupTable DirectoryTotals(std::span<const TDiffRow> rows, int depth);
