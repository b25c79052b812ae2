/*
 * Checks, encodes and repairs UTF-8 text. Validation and repair both step with DecodeUtf8At, so
 * ValidUtf8 replaces exactly the bytes that make IsValidUtf8 fail, and it returns a plain copy
 * when there are none.
 */
#include "text/Utf8.h"

#include <cstdint>
#include <cstring>

bool IsAscii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    // Eight bytes at a time: the high bits of all of them at once.
    while (n >= 8) {
        uint64_t word;
        // memcpy reads the word without requiring p to be aligned; byte order does not matter, as
        // the mask is the same for each byte.
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL) return false;
        p += 8;
        n -= 8;
    }
    while (n--) {
        if (static_cast<unsigned char>(*p++) & 0x80) return false;
    }
    return true;
}

bool IsValidUtf8(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const TUtf8Char ch = DecodeUtf8At(p, end);
        if (ch.CodePoint == NoCharacter) return false;
        p += ch.Length;
    }
    return true;
}

// Picks the shortest form by range and does not check cp, so surrogates and values above U+10FFFF
// are the caller's to keep out. U+3042 takes three bytes: E3 81 82.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        // A failed decode has length 1, so a cut-off E3 81 gives two U+FFFD, one per byte. Each
        // replacement grows the text by two bytes.
        if (ch.CodePoint == NoCharacter)
            AppendUtf8(out, 0xFFFD);
        else
            out.append(p, ch.Length);
        p += ch.Length;
    }
    return out;
}
