/*
 * Escapes text character by character for one-line messages, and tells whether escaping would
 * change it.
 */
#include "text/MessageText.h"

#include <cstdio>

#include "text/ControlCharacter.h"
#include "text/Utf8.h"

namespace {

void AppendHexBytes(std::string& out, const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        char escape[8];
        // Without the cast a negative char would be sign-extended and print as eight hex digits.
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(p[i]));
        out += escape;
    }
}

} // namespace

bool ShownAsIs(std::string_view text) {
    bool printable = true;
    // Bytes from 0x80 up fail this range whether char is signed or not, so non-ASCII text takes
    // the full comparison below.
    for (char c : text)
        printable &= c >= 0x20 && c < 0x7F;
    return printable || EscapedForMessage(text) == text;
}

std::string EscapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const char32_t cp = ch.CodePoint;
        if (cp == U'\n') {
            out += "\\n";
        } else if (cp == U'\r') {
            out += "\\r";
        } else if (cp == U'\t') {
            out += "\\t";
        } else if (cp == NoCharacter || IsControlCharacter(cp)) {
            // Escapes the bytes, not the code point: U+0085 comes out as \xc2\x85.
            AppendHexBytes(out, p, ch.Length);
        } else {
            out.append(p, ch.Length);
        }
        p += ch.Length;
    }
    return out;
}
