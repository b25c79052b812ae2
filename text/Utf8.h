#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one UTF-8 decoder: everything that reads UTF-8 steps and decodes
// through DecodeUtf8At, so that a byte is valid or invalid the same way
// everywhere.

// A byte or pair that decodes to nothing.
constexpr char32_t NoCharacter = 0xFFFFFFFF;

struct TUtf8Char {
    char32_t CodePoint; // NoCharacter for a byte that starts no sequence
    std::size_t Length; // 1 to 4; 1 for such a byte, so that it steps alone
};

// The character at p (p < end), strictly: overlong forms, surrogates and
// code points above U+10FFFF start no sequence, nor does a sequence cut off
// by end or by a byte that does not continue it.
inline TUtf8Char DecodeUtf8At(const char* p, const char* end) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const unsigned char c = u[0];
    if (c < 0x80) return {c, 1};
    std::size_t len;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0; // no overlong forms
        if (c == 0xED) hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90; // no overlong forms
        if (c == 0xF4) hi = 0x8F; // nothing above U+10FFFF
    } else {
        return {NoCharacter, 1};
    }
    if (static_cast<std::size_t>(end - p) < len || u[1] < lo || u[1] > hi) return {NoCharacter, 1};
    cp = cp << 6 | (u[1] & 0x3F);
    for (std::size_t i = 2; i < len; ++i) {
        if ((u[i] & 0xC0) != 0x80) return {NoCharacter, 1};
        cp = cp << 6 | (u[i] & 0x3F);
    }
    return {cp, len};
}

// Whether every byte of text belongs to a character DecodeUtf8At accepts.
bool IsValidUtf8(std::string_view text);

// True when every byte is below 0x80.
bool IsAscii(std::string_view text);

// Appends the UTF-8 form of cp.
void AppendUtf8(std::string& out, char32_t cp);

// text as valid UTF-8: every byte that starts no character becomes U+FFFD.
std::string ValidUtf8(std::string_view text);
