#include "cli/CsvReport.h"

#include "cli/PathLanguage.h"

namespace {

std::string Counts(const TLineCounts& c) {
    return std::to_string(c.Executable) + ',' + std::to_string(c.Comment) + ',' +
           std::to_string(c.Other) + ',' + std::to_string(c.Total()) + '\n';
}

std::string LanguageField(LanguageCode code) {
    const char* name = LanguageName(code);
    return name ? name : "";
}

} // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvReport(std::span<const TExecRow> rows) {
    std::string out = "path,language,executable,comment,other,total\n";
    for (const TExecRow& row : rows)
        out += CsvField(row.Name) + ',' + LanguageField(row.Code) + ',' + Counts(row.Counts);
    return out;
}

std::string CsvSummary(const TGroupTable& group) {
    std::string out = CsvGroupHeader(group.Kind) + ",executable,comment,other,total\n";
    for (const TGroupTotal& t : group.Rows)
        out += CsvGroupFields(group.Kind, t) + ',' + Counts(t.Counts);
    return out;
}

std::string CsvGroupHeader(GroupKind kind) {
    const std::string name = NamesOf(kind).Field;
    return name + (kind == GroupKind::Author ? ",email,commits" : ",files");
}

std::string CsvGroupFields(GroupKind kind, const TGroupTotal& total) {
    const std::string name = CsvField(total.Name.value_or(""));
    if (kind != GroupKind::Author) return name + ',' + std::to_string(total.Files);
    return name + ',' + CsvField(total.Email) + ',' + std::to_string(total.Files);
}
