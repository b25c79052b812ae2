/*
 * Writes a comparison as CSV, either one line per file or one line per group of a table of totals.
 * Both forms end in the same block of count columns, whose names come from KindHeader and whose
 * numbers come from AppendKindFields. The two walk ChangeKinds in the same order and must be given
 * the same number of kinds, or the columns no longer match their names.
 */
#include "cli/CsvChanges.h"

#include <charconv>
#include <span>

#include "cli/ChangeFields.h"
#include "cli/CsvReport.h"
#include "cli/InPieces.h"
#include "cli/PathLanguage.h"

namespace {

// Each name brings its own comma in front, so the text before it must not end in one.
std::string KindHeader(std::size_t kinds) {
    std::string out;
    for (std::size_t k = 0; k < kinds; ++k) {
        for (const char* c : {"executable", "comment", "other", "total"})
            out += ',' + std::string(ChangeKinds[k].Name) + '_' + c;
    }
    return out + '\n';
}

void AppendKindFields(std::string& out, const TDiffCounts& counts, std::size_t kinds) {
    // An int64_t needs at most 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    auto number = [&](int64_t n) {
        out += ',';
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    };
    for (std::size_t k = 0; k < kinds; ++k) {
        const TLineCounts& c = counts.*ChangeKinds[k].Counts;
        number(c.Executable);
        number(c.Comment);
        number(c.Other);
        number(c.Total());
    }
    out += '\n';
}

// A code without a name gives an empty field; a std::string must not be made from a null pointer.
std::string Language(LanguageCode code) {
    const char* name = LanguageName(code);
    return name ? name : "";
}

} // namespace

std::string CsvChanges(const TDiffTables& tables) {
    const std::span<const TDiffRow> files = tables.Files;
    std::string out = "path,old_path,status,language,old_language" + KindHeader(ChangeKinds.size());
    AppendInPieces(out, files.size(), [&](std::size_t begin, std::size_t end) {
        std::string rows;
        for (const TDiffRow& row : files.subspan(begin, end - begin)) {
            // An added file has no old side: its old_path and old_language stay empty, but their
            // commas are still written to keep the columns in place.
            const bool hasOld = row.Status != DiffStatus::Added;
            rows += CsvField(row.Path);
            rows += ',';
            if (hasOld) rows += CsvField(row.OldPath);
            rows += ',';
            rows += StatusName(row.Status);
            rows += ',';
            rows += Language(row.Code);
            rows += ',';
            if (hasOld) rows += Language(row.OldCode);
            AppendKindFields(rows, row.Counts, ChangeKinds.size());
        }
        return rows;
    });
    return out;
}

std::string CsvChangeSummary(const TGroupTable& group) {
    const std::size_t kinds = KindsOf(group.Kind);
    std::string out = CsvGroupHeader(group.Kind) + KindHeader(kinds);
    for (const TGroupTotal& t : group.Rows) {
        out += CsvGroupFields(group.Kind, t);
        AppendKindFields(out, t.Changes, kinds);
    }
    return out;
}
