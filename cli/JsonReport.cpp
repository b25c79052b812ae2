/*
 * Writes the JSON of a count, as a full report or as tables of totals, and holds the string
 * escaping that the other JSON writers use too. The report goes to its sink in steps: the opening,
 * the rows made in pieces, then the totals that close the object. The summary is built whole in
 * memory and returned. Helpers append to a string the caller owns, which saves a temporary for
 * each row and field.
 */
#include "cli/JsonReport.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "cli/PathLanguage.h"
#include "cli/RowPieces.h"
#include "text/Utf8.h"

namespace {

// Every key brings its leading comma, so this must follow another member of the same object.
void AppendCounts(std::string& out, const TLineCounts& c) {
    for (const auto& [key, n] : {std::pair{",\"executable\":", c.Executable},
                                 {",\"comment\":", c.Comment},
                                 {",\"other\":", c.Other},
                                 {",\"total\":", c.Total()}}) {
        out += key;
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonString(out, text);
    return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Printable ASCII but the quote and the backslash passes as it is.
        const char* plain = p;
        // Bytes from 0x80 up end the run whether char is signed (they are negative) or not (they
        // are above 0x7F), so they reach the decoder below.
        while (plain < end && *plain >= 0x20 && *plain < 0x7F && *plain != '"' && *plain != '\\')
            ++plain;
        out.append(p, plain);
        p = plain;
        // The run may have reached the end, where there is no byte left to decode.
        if (p == end) break;
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const std::size_t len = ch.Length;
        const unsigned char c = static_cast<unsigned char>(*p);
        // Tested first, as a malformed sequence must not be copied out. The three bytes are U+FFFD
        // in UTF-8, one for each sequence the decoder rejects.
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
            // Whole characters beyond ASCII are copied unescaped, and so is 0x7F, which JSON
            // allows in a string.
            out.append(p, len);
        }
        p += len;
    }
    out += '"';
}

void WriteJsonReport(std::span<const TCountedRow> rows, const TLineCounts& totals, int jobs,
                     const TTextSink& write) {
    write("{\"files\":[");
    WriteRowsInPieces(rows, jobs, write,
                      [](std::string& out, const TCountedRow& row, std::size_t i) {
                          // The comma depends on i alone, so i has to be the row's place in the
                          // whole list and not in its piece.
                          out += i > 0 ? ",{\"path\":" : "{\"path\":";
                          AppendJsonString(out, row.Name);
                          out += ",\"language\":";
                          const char* language = LanguageName(row.Code);
                          if (language) {
                              AppendJsonString(out, language);
                          } else {
                              out += "null";
                          }
                          AppendCounts(out, row.Counts);
                          if (row.Error) {
                              out += ",\"error\":";
                              AppendJsonString(out, *row.Error);
                          }
                          out += '}';
                      });
    std::string end = "],\"total\":{\"files\":" + std::to_string(rows.size());
    AppendCounts(end, totals);
    end += "}}\n";
    write(end);
}

std::string JsonSummary(std::span<const TGroupTable> groups, int64_t files,
                        const TLineCounts& totals) {
    std::string out = "{";
    for (const TGroupTable& group : groups) {
        // Anything beyond the opening brace means a table came before this one.
        if (out.size() > 1) out += ',';
        out += '"' + std::string(NamesOf(group.Kind).JsonList) + "\":[";
        for (std::size_t i = 0; i < group.Rows.size(); ++i) {
            if (i > 0) out += ',';
            out += '{' + JsonGroupFields(group.Kind, group.Rows[i]);
            AppendCounts(out, group.Rows[i].Counts);
            out += '}';
        }
        out += ']';
    }
    out += ",\"total\":{\"files\":" + std::to_string(files);
    AppendCounts(out, totals);
    out += "}}\n";
    return out;
}

std::string JsonGroupFields(GroupKind kind, const TGroupTotal& total) {
    const std::string name = "\"" + std::string(NamesOf(kind).Field) +
                             "\":" + (total.Name ? JsonString(*total.Name) : "null");
    // An author's line keeps its commits in Files, so the same number is written below under
    // another name.
    if (kind != GroupKind::Author) return name + ",\"files\":" + std::to_string(total.Files);
    return name + ",\"email\":" + JsonString(total.Email) +
           ",\"commits\":" + std::to_string(total.Files);
}
