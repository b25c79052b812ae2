#include "viewer/TextSearch.h"

#include "count/CellWidth.h"
#include "count/CharStep.h"
#include "platform/system/Cp932.h"
#include "viewer/TSourceDocument.h"

namespace {

// The typed text comes from an edit field: valid UTF-8.
char32_t DecodeUtf8(std::string_view ch) {
    const auto b = [&ch](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    switch (ch.size()) {
    case 1:
        return b(0);
    case 2:
        return char32_t(b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3:
        return char32_t(b(0) & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default:
        return char32_t(b(0) & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 |
               char32_t(b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}

// The CP932 form of a code point: a single byte if one has it, else the
// first double-byte code that decodes to it.
std::optional<std::string> Cp932Form(char32_t cp) {
    for (int b = 0; b < 256; ++b) {
        const char one = static_cast<char>(b);
        if (Cp932CharToUnicode(std::string_view(&one, 1)) == cp) return std::string(1, one);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsSjisLead(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsSjisTrail(static_cast<unsigned char>(trail))) continue;
            const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (Cp932CharToUnicode(std::string_view(two, 2)) == cp) return std::string(two, 2);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> SearchBytesFor(std::string_view typed, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8 || IsAscii(typed)) return std::string(typed);
    std::string bytes;
    const char* p = typed.data();
    const char* end = p + typed.size();
    while (p < end) {
        const std::size_t len = Utf8CharLength(p, end);
        const std::optional<std::string> form = Cp932Form(DecodeUtf8(std::string_view(p, len)));
        if (!form) return std::nullopt;
        bytes += *form;
        p += len;
    }
    return bytes;
}

// UTF-8 never starts a character inside another, so any byte match of a
// whole text is on a boundary; in CP932 the candidates are checked by
// stepping over the characters before them.
bool ContainsAtCharacter(std::string_view line, std::string_view needle, TTextEncoding encoding) {
    std::size_t at = line.find(needle);
    if (at == std::string_view::npos || encoding == TTextEncoding::Utf8) {
        return at != std::string_view::npos;
    }
    const char* begin = line.data();
    const char* end = begin + line.size();
    std::size_t boundary = 0;
    while (at != std::string_view::npos) {
        while (boundary < at)
            boundary += CharLengthAt(encoding, begin + boundary, end);
        if (boundary == at) return true;
        at = line.find(needle, at + 1);
    }
    return false;
}

int Search(const TSourceDocument& document, int curLine, std::string_view typed, bool backward) {
    if (typed.empty()) return SearchTextEmpty;
    const std::optional<std::string> needle = SearchBytesFor(typed, document.Encoding());
    if (!needle) return SearchNotFound;
    const int count = document.LineCount();
    const int step = backward ? -1 : 1;
    for (int i = curLine + step; i >= 0 && i < count; i += step) {
        if (ContainsAtCharacter(document.Line(i).text, *needle, document.Encoding())) return i;
    }
    return SearchNotFound;
}
