/*
 * Writes a comparison as one line of JSON, either with a row per file or with tables of totals.
 * Both forms share their beginning and their end: Head opens the object and leaves it open, the
 * middle adds members that start with a comma, and Tail adds the grand total and closes it. The
 * file rows can be many, so they are made in pieces on several threads and joined in order.
 */
#include "cli/JsonChanges.h"

#include <charconv>
#include <span>

#include "cli/ChangeFields.h"
#include "cli/InPieces.h"
#include "cli/JsonReport.h"
#include "cli/PathLanguage.h"

namespace {

std::string Language(LanguageCode code) {
    const char* name = LanguageName(code);
    return name ? JsonString(name) : "null";
}

// Pieces are appended one by one: a tree's comparison has many rows of
// sixteen numbers each.
void AppendNumber(std::string& out, int64_t n) {
    // An int64_t takes at most 20 characters with its sign, so to_chars has room enough and its
    // error code needs no look.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Writes the first kinds entries of ChangeKinds, where Counts is a pointer to member that picks
// the matching TLineCounts. Each starts with a comma, so the object must already hold a member.
void AppendKinds(std::string& out, const TDiffCounts& counts, std::size_t kinds) {
    for (std::size_t k = 0; k < kinds; ++k) {
        const TLineCounts& c = counts.*ChangeKinds[k].Counts;
        out += ",\"";
        out += ChangeKinds[k].Name;
        out += "\":{\"executable\":";
        AppendNumber(out, c.Executable);
        out += ",\"comment\":";
        AppendNumber(out, c.Comment);
        out += ",\"other\":";
        AppendNumber(out, c.Other);
        out += ",\"total\":";
        AppendNumber(out, c.Total());
        out += '}';
    }
}

// About what one file's row takes.
constexpr std::size_t RowBytes = 400;

void AppendFile(std::string& out, const TDiffRow& row) {
    // An added file has no old version: its old_path and old_language are null, whatever the row
    // holds there.
    const bool hasOld = row.Status != DiffStatus::Added;
    out += "{\"path\":";
    out += JsonString(row.Path);
    out += ",\"old_path\":";
    out += hasOld ? JsonString(row.OldPath) : "null";
    out += ",\"status\":";
    out += JsonString(StatusName(row.Status));
    out += ",\"language\":";
    out += Language(row.Code);
    out += ",\"old_language\":";
    out += hasOld ? Language(row.OldCode) : "null";
    AppendKinds(out, row.Counts, ChangeKinds.size());
    if (row.Approximate) out += ",\"approximate\":true";
    if (row.Error) out += ",\"error\":" + JsonString(*row.Error);
    out += '}';
}

std::string Head(const TDiffTables& tables) {
    return "{\"old\":" + JsonString(tables.Old) + ",\"new\":" + JsonString(tables.New);
}

std::string Tail(const TDiffTables& tables) {
    std::string out = ",\"total\":{\"files\":" + std::to_string(tables.Files.size());
    AppendKinds(out, TotalChanges(tables.Files), ChangeKinds.size());
    return out + "}}\n";
}

} // namespace

std::string JsonChanges(const TDiffTables& tables) {
    const std::span<const TDiffRow> files = tables.Files;
    std::string out = Head(tables) + ",\"files\":[";
    AppendInPieces(out, files.size(), [&](std::size_t begin, std::size_t end) {
        std::string rows;
        rows.reserve((end - begin) * RowBytes);
        for (std::size_t i = begin; i < end; ++i) {
            // i counts over the whole list, not the piece, so only row 0 goes without a comma. A
            // piece that starts at row 2048 begins with one and can be appended to the piece
            // before it as it is.
            if (i > 0) rows += ',';
            AppendFile(rows, files[i]);
        }
        return rows;
    });
    out += ']';
    out += Tail(tables);
    return out;
}

std::string JsonChangeSummary(const TDiffTables& tables) {
    std::string out = Head(tables);
    for (const TGroupTable& group : tables.Groups) {
        out += ",\"" + std::string(NamesOf(group.Kind).JsonList) + "\":[";
        for (std::size_t i = 0; i < group.Rows.size(); ++i) {
            if (i > 0) out += ',';
            out += '{' + JsonGroupFields(group.Kind, group.Rows[i]);
            // KindsOf may limit the kinds shown for this table, while the grand total in Tail
            // takes them all.
            AppendKinds(out, group.Rows[i].Changes, KindsOf(group.Kind));
            out += '}';
        }
        out += ']';
    }
    return out + Tail(tables);
}
