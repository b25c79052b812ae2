/*
 * Reads and edits a settings text in place: text holds the file, while marks and headers index its
 * header and key lines by position. Split builds that index, with HeaderName and KeyLine deciding
 * what each line is; lookups go from FindSection to FindKey and parse the line they land on again.
 * An edit takes its positions from the current index, changes text and then runs Split, because
 * the offsets behind the change may have moved. The view that Value returns points into text and
 * must not be used after an edit.
 */
#include "platform/system/ProfileText.h"

#include "text/AsciiCase.h"
#include "text/Blank.h"

namespace {

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view s = WithoutBlanks(line);
    if (s.empty() || s.front() != '[') return std::nullopt;
    s.remove_prefix(1);
    std::size_t close = s.find(']');
    if (close != std::string_view::npos) s = s.substr(0, close);
    return WithoutBlanks(s);
}

struct TKeyLine {
    std::string_view Key;
    std::string_view Value;
};

// Only the key is trimmed, the value keeps its blanks: " a = b" gives the key "a" and the value "
// b".
std::optional<TKeyLine> KeyLine(std::string_view line) {
    std::string_view s = WithoutBlanks(line);
    if (s.empty() || s.front() == ';' || s.front() == '[') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return TKeyLine{WithoutBlanks(line.substr(0, eq)), line.substr(eq + 1)};
}

} // namespace

TProfileText::TProfileText(std::string text) : text(std::move(text)) {
    Split();
}

void TProfileText::Split() {
    lineEnd.clear();
    marks.clear();
    headers.clear();
    // Two passes: the first counts, so that the index takes no more room
    // than it needs.
    std::size_t markCount = 0, headerCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            marks.reserve(markCount);
            headers.reserve(headerCount);
        }
        for (std::size_t begin = 0; begin < text.size();) {
            std::string_view line = LineAt(begin);
            std::size_t end = begin + line.size();
            std::size_t next = NextAfter(end);
            // The first line that has an end sets the style for added lines; a last line without
            // one leaves end equal to next and is passed over.
            if (lineEnd.empty() && end < next) lineEnd = text.substr(end, next - end);
            bool header = HeaderName(line).has_value();
            bool mark = header || KeyLine(line);
            if (pass == 0) {
                headerCount += header;
                markCount += mark;
            } else {
                // Taken before the push below, so this is the index the header itself gets in
                // marks. The lines "[a]", "x=1" and "[b]" with LF ends give marks 0, 4, 8 and
                // headers 0, 2.
                if (header) headers.push_back(marks.size());
                if (mark) marks.push_back(begin);
            }
            begin = next;
        }
    }
    if (lineEnd.empty()) lineEnd = "\n";
}

std::string_view TProfileText::LineAt(std::size_t begin) const {
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return std::string_view(text).substr(begin, end - begin);
}

std::size_t TProfileText::NextAfter(std::size_t end) const {
    // CR and LF together count as one line end: a CR at 5 with an LF at 6 gives 7, a lone CR or LF
    // at 5 gives 6. At the end of the text the position stays.
    if (end < text.size() && text[end++] == '\r' && end < text.size() && text[end] == '\n') ++end;
    return end;
}

std::size_t TProfileText::NextLine(std::size_t begin) const {
    return NextAfter(begin + LineAt(begin).size());
}

std::optional<TProfileText::TSectionSpan>
TProfileText::FindSection(std::string_view section) const {
    section = WithoutBlanks(section);
    for (std::size_t h = 0; h < headers.size(); ++h) {
        if (!EqualsNoCase(*HeaderName(LineAt(marks[headers[h]])), section)) continue;
        return TSectionSpan{headers[h], h + 1 < headers.size() ? headers[h + 1] : marks.size()};
    }
    return std::nullopt;
}

std::optional<std::size_t> TProfileText::FindKey(const TSectionSpan& span,
                                                 std::string_view key) const {
    key = WithoutBlanks(key);
    for (std::size_t i = span.Header + 1; i < span.Stop; ++i) {
        // The marks between a header and Stop are key lines, so KeyLine has a value here.
        if (EqualsNoCase(KeyLine(LineAt(marks[i]))->Key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> TProfileText::Value(std::string_view section,
                                                    std::string_view key) const {
    auto span = FindSection(section);
    if (!span) return std::nullopt;
    auto i = FindKey(*span, key);
    if (!i) return std::nullopt;
    return KeyLine(LineAt(marks[*i]))->Value;
}

std::size_t TProfileText::InsertPointAfter(std::size_t i) {
    std::size_t end = marks[i] + LineAt(marks[i]).size();
    // The text's last line lacks an end and gets one first, or the new line would run on from it.
    // The index is not renewed here; SetValue does that after its own insertion.
    if (end == text.size()) {
        text.insert(end, lineEnd);
        return end + lineEnd.size();
    }
    return NextLine(marks[i]);
}

void TProfileText::SetValue(std::string_view section, std::string_view key,
                            std::string_view value) {
    section = WithoutBlanks(section);
    key = WithoutBlanks(key);
    // A copy made before text changes, so a value that is itself a view into text is read in time.
    std::string keyLine = std::string(key) + "=" + std::string(value);
    auto span = FindSection(section);
    if (!span) {
        std::string added;
        // A last line without an end must be closed first, or the new header would become part of
        // it.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') added = lineEnd;
        added += "[" + std::string(section) + "]" + lineEnd + keyLine + lineEnd;
        text += added;
    } else if (auto i = FindKey(*span, key)) {
        // The line's end is not part of LineAt and stays; the key takes on the caller's spelling.
        text.replace(marks[*i], LineAt(marks[*i]).size(), keyLine);
    } else {
        // Every mark after the header is a key line: the last one is the section's last key.
        text.insert(InsertPointAfter(span->Stop - 1), keyLine + lineEnd);
    }
    Split();
}

void TProfileText::Erase(std::size_t begin, std::size_t end) {
    text.erase(begin, end - begin);
    Split();
}

void TProfileText::RemoveKey(std::string_view section, std::string_view key) {
    auto span = FindSection(section);
    if (!span) return;
    if (auto i = FindKey(*span, key)) Erase(marks[*i], NextLine(marks[*i]));
}

void TProfileText::RemoveSection(std::string_view section) {
    auto span = FindSection(section);
    if (!span) return;
    // Stop equals marks.size() for the last section, which therefore goes up to the end of the
    // text.
    Erase(marks[span->Header], span->Stop < marks.size() ? marks[span->Stop] : text.size());
}
