#include "platform/system/ProfileText.h"

#include "text/AsciiCase.h"
#include "text/Blank.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view s = Trim(line);
    if (s.empty() || s.front() != '[') return std::nullopt;
    s.remove_prefix(1);
    std::size_t close = s.find(']');
    if (close != std::string_view::npos) s = s.substr(0, close);
    return Trim(s);
}

struct TKeyLine {
    std::string_view Key;
    std::string_view Value;
};

std::optional<TKeyLine> KeyLine(std::string_view line) {
    std::string_view s = Trim(line);
    if (s.empty() || s.front() == ';' || s.front() == '[') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return TKeyLine{Trim(line.substr(0, eq)), line.substr(eq + 1)};
}

} // namespace

TProfileText::TProfileText(std::string text) : text(std::move(text)) {
    Split();
}

void TProfileText::Split() {
    lines.clear();
    lineEnd.clear();
    std::size_t begin = 0;
    const std::size_t size = text.size();
    while (begin < size) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) {
            lines.push_back({begin, size, size});
            break;
        }
        std::size_t next = end + 1;
        if (text[end] == '\r' && next < size && text[next] == '\n') ++next;
        if (lineEnd.empty()) lineEnd = text.substr(end, next - end);
        lines.push_back({begin, end, next});
        begin = next;
    }
    if (lineEnd.empty()) lineEnd = "\n";
}

std::string_view TProfileText::LineText(const TLine& line) const {
    return std::string_view(text).substr(line.Begin, line.End - line.Begin);
}

std::optional<TProfileText::TSectionSpan>
TProfileText::FindSection(std::string_view section) const {
    section = Trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = HeaderName(LineText(lines[i]));
        if (!name || !EqualsNoCase(*name, section)) continue;
        std::size_t stop = i + 1;
        while (stop < lines.size() && !HeaderName(LineText(lines[stop])))
            ++stop;
        return TSectionSpan{i, stop};
    }
    return std::nullopt;
}

std::optional<std::size_t> TProfileText::FindKey(const TSectionSpan& span,
                                                 std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = span.Header + 1; i < span.Stop; ++i) {
        auto k = KeyLine(LineText(lines[i]));
        if (k && EqualsNoCase(k->Key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> TProfileText::Value(std::string_view section,
                                                    std::string_view key) const {
    auto span = FindSection(section);
    if (!span) return std::nullopt;
    auto i = FindKey(*span, key);
    if (!i) return std::nullopt;
    return KeyLine(LineText(lines[*i]))->Value;
}

std::size_t TProfileText::InsertPointAfter(std::size_t i) {
    const TLine& line = lines[i];
    if (line.End == line.Next) {
        text.insert(line.End, lineEnd);
        return line.End + lineEnd.size();
    }
    return line.Next;
}

void TProfileText::SetValue(std::string_view section, std::string_view key,
                            std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::string keyLine = std::string(key) + "=" + std::string(value);
    auto span = FindSection(section);
    if (!span) {
        std::string added;
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') added = lineEnd;
        added += "[" + std::string(section) + "]" + lineEnd + keyLine + lineEnd;
        text += added;
    } else if (auto i = FindKey(*span, key)) {
        const TLine& line = lines[*i];
        text.replace(line.Begin, line.End - line.Begin, keyLine);
    } else {
        std::size_t last = span->Header;
        for (std::size_t j = span->Header + 1; j < span->Stop; ++j) {
            if (KeyLine(LineText(lines[j]))) last = j;
        }
        text.insert(InsertPointAfter(last), keyLine + lineEnd);
    }
    Split();
}

void TProfileText::Erase(std::size_t from, std::size_t to) {
    std::size_t begin = lines[from].Begin;
    std::size_t end = to < lines.size() ? lines[to].Begin : text.size();
    text.erase(begin, end - begin);
    Split();
}

void TProfileText::RemoveKey(std::string_view section, std::string_view key) {
    auto span = FindSection(section);
    if (!span) return;
    if (auto i = FindKey(*span, key)) Erase(*i, *i + 1);
}

void TProfileText::RemoveSection(std::string_view section) {
    if (auto span = FindSection(section)) Erase(span->Header, span->Stop);
}
