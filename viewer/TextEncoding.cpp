/*
 * Picks one encoding for a whole file and steps through its bytes by whole characters, so that a
 * cut never splits one.
 */
#include "viewer/TextEncoding.h"

#include "text/CharStep.h"
#include "text/Utf8.h"

TTextEncoding EncodingOf(std::string_view bytes) {
    return IsValidUtf8(bytes) ? TTextEncoding::Utf8 : TTextEncoding::Cp932;
}

std::size_t CharLengthAt(TTextEncoding encoding, const char* p, const char* end) {
    return encoding == TTextEncoding::Utf8 ? DecodeUtf8At(p, end).Length : SjisCharLength(p, end);
}

std::size_t PrefixForBytes(TTextEncoding encoding, std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t len = CharLengthAt(encoding, begin + pos, end);
        // With maxBytes 31 and pos 30, a three-byte character is left out whole and 30 is
        // returned.
        if (pos + len > maxBytes) break;
        pos += len;
    }
    return pos;
}
