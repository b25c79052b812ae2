/*
 * Makes text fit to show in a message by turning control characters and malformed UTF-8 into
 * visible escapes, while other characters pass unchanged.
 */
#include "cli/MessageText.h"

#include <cstdio>

#include "text/Utf8.h"

namespace {

void AppendHexBytes(std::string& out, const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(p[i]));
        out += escape;
    }
}

// C1 controls are U+0080 to U+009F.
bool IsC1Control(char32_t cp) {
    return cp >= 0x80 && cp < 0xA0;
}

} // namespace

bool ShownAsIs(std::string_view text) {
    bool printable = true;
    for (char c : text)
        printable &= c >= 0x20 && c < 0x7F;
    // Only text with bytes outside printable ASCII pays for the full escaping; it is shown as is
    // when escaping changes nothing.
    return printable || EscapedForMessage(text) == text;
}

std::string EscapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const unsigned char c = static_cast<unsigned char>(*p);
        // A C1 control is valid UTF-8 of two bytes, and both are escaped: U+0085 becomes \xc2\x85.
        if (ch.CodePoint == NoCharacter || IsC1Control(ch.CodePoint)) {
            AppendHexBytes(out, p, ch.Length);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHexBytes(out, p, 1);
        } else {
            out.append(p, ch.Length);
        }
        p += ch.Length;
    }
    return out;
}
