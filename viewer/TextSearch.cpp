#include "viewer/TextSearch.h"

#include "platform/system/Cp932.h"
#include "text/CharStep.h"
#include "text/Utf8.h"
#include "viewer/TSourceDocument.h"

namespace {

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
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const std::optional<std::string> form =
            ch.CodePoint == NoCharacter ? std::nullopt : Cp932Form(ch.CodePoint);
        if (!form) return std::nullopt;
        bytes += *form;
        p += ch.Length;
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
