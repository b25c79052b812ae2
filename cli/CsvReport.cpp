/*
 * Writes counted files and tables of totals as CSV. A line is its naming fields followed by the
 * counts from AppendCounts, which also ends the line. CsvField and the two group functions serve
 * the CSV of comparisons too, so a change in them shows in both outputs.
 */
#include "cli/CsvReport.h"

#include <charconv>

#include "cli/PathLanguage.h"
#include "cli/RowPieces.h"

namespace {

void AppendNumber(std::string& out, int64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// Each number brings its comma in front, so callers stop right after their last naming field.
void AppendCounts(std::string& out, const TLineCounts& c) {
    for (const int64_t n : {c.Executable, c.Comment, c.Other, c.Total()}) {
        out += ',';
        AppendNumber(out, n);
    }
    out += '\n';
}

void AppendField(std::string& out, std::string_view text) {
    // Without a branch per byte, so that the test runs many bytes at a time.
    bool quoted = false;
    for (const char c : text)
        quoted |= (c == ',') | (c == '"') | (c == '\r') | (c == '\n');
    if (!quoted) {
        out += text;
        return;
    }
    // The field a"b is written as "a""b".
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string_view LanguageField(LanguageCode code) {
    const char* name = LanguageName(code);
    return name ? name : "";
}

} // namespace

std::string CsvField(std::string_view text) {
    std::string out;
    AppendField(out, text);
    return out;
}

void WriteCsvReport(std::span<const TCountedRow> rows, int jobs, const TTextSink& write) {
    write("path,language,executable,comment,other,total\n");
    // The function appends only to the text it is given and shares nothing else that changes,
    // which lets several threads run it at once.
    WriteRowsInPieces(rows, jobs, write, [](std::string& out, const TCountedRow& row, std::size_t) {
        AppendField(out, row.Name);
        out += ',';
        out += LanguageField(row.Code);
        AppendCounts(out, row.Counts);
    });
}

std::string CsvSummary(const TGroupTable& group) {
    std::string out = CsvGroupHeader(group.Kind) + ",executable,comment,other,total\n";
    for (const TGroupTotal& t : group.Rows) {
        out += CsvGroupFields(group.Kind, t);
        AppendCounts(out, t.Counts);
    }
    return out;
}

// Has no line end, because callers add their own count columns. It must list as many columns as
// CsvGroupFields writes: three for authors, two otherwise.
std::string CsvGroupHeader(GroupKind kind) {
    const std::string name = NamesOf(kind).Field;
    return name + (kind == GroupKind::Author ? ",email,commits" : ",files");
}

std::string CsvGroupFields(GroupKind kind, const TGroupTotal& total) {
    const std::string name = CsvField(total.Name.value_or(""));
    if (kind != GroupKind::Author) return name + ',' + std::to_string(total.Files);
    // For an author Files holds the number of commits, as AuthorTable fills it.
    return name + ',' + CsvField(total.Email) + ',' + std::to_string(total.Files);
}
