#include "cli/JsonReport.h"

#include <cstdio>

#include "cli/PathLanguage.h"
#include "text/Utf8.h"

namespace {

void AppendCounts(std::string& out, const TLineCounts& c) {
    out += ",\"executable\":" + std::to_string(c.Executable);
    out += ",\"comment\":" + std::to_string(c.Comment);
    out += ",\"other\":" + std::to_string(c.Other);
    out += ",\"total\":" + std::to_string(c.Total());
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Printable ASCII but the quote and the backslash passes as it is.
        const char* plain = p;
        while (plain < end && *plain >= 0x20 && *plain < 0x7F && *plain != '"' && *plain != '\\')
            ++plain;
        out.append(p, plain);
        p = plain;
        if (p == end) break;
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const std::size_t len = ch.Length;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (ch.CodePoint == NoCharacter) {
            out += "\xEF\xBF\xBD";
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.append(p, len);
        }
        p += len;
    }
    out += '"';
    return out;
}

std::string JsonReport(std::span<const TCountedRow> rows, const TLineCounts& totals) {
    std::size_t bytes = 128;
    for (const TCountedRow& row : rows)
        bytes += row.Name.size() + 100;
    std::string out;
    // Room for every row at once: the rows of a large tree are many.
    out.reserve(bytes);
    out += "{\"files\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TCountedRow& row = rows[i];
        if (i > 0) out += ',';
        out += "{\"path\":" + JsonString(row.Name) + ",\"language\":";
        const char* language = LanguageName(row.Code);
        out += language ? JsonString(language) : "null";
        AppendCounts(out, row.Counts);
        if (row.Error) out += ",\"error\":" + JsonString(*row.Error);
        out += '}';
    }
    out += "],\"total\":{\"files\":" + std::to_string(rows.size());
    AppendCounts(out, totals);
    out += "}}\n";
    return out;
}

std::string JsonSummary(std::span<const TLanguageTotal> languages) {
    std::string out = "{\"languages\":[";
    int64_t files = 0;
    TLineCounts all;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const TLanguageTotal& t = languages[i];
        if (i > 0) out += ',';
        const char* language = LanguageName(t.Code);
        out += "{\"language\":";
        out += language ? JsonString(language) : "null";
        out += ",\"files\":" + std::to_string(t.Files);
        AppendCounts(out, t.Counts);
        out += '}';
        files += t.Files;
        all += t.Counts;
    }
    out += "],\"total\":{\"files\":" + std::to_string(files);
    AppendCounts(out, all);
    out += "}}\n";
    return out;
}
