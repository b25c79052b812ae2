#include "cli/MessageText.h"

#include <cstdio>

#include "count/CellWidth.h"
#include "count/CharStep.h"

namespace {

void AppendHexBytes(std::string& out, const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(p[i]));
        out += escape;
    }
}

// C1 controls are U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
bool IsC1Control(const char* p, std::size_t len) {
    return len == 2 && static_cast<unsigned char>(p[0]) == 0xC2 &&
           static_cast<unsigned char>(p[1]) < 0xA0;
}

} // namespace

std::string EscapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::size_t len = Utf8CharLength(p, end);
        const unsigned char c = static_cast<unsigned char>(*p);
        if (len > 1 && !IsValidUtf8(std::string_view(p, len))) {
            // An ill-formed sequence goes byte by byte from its first.
            len = 1;
            AppendHexBytes(out, p, len);
        } else if (len > 1) {
            if (IsC1Control(p, len))
                AppendHexBytes(out, p, len);
            else
                out.append(p, len);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7F) {
            AppendHexBytes(out, p, 1);
            len = 1;
        } else {
            out += static_cast<char>(c);
        }
        p += len;
    }
    return out;
}
