/*
 * Copies text one decoded character at a time, swapping control characters for the placeholder.
 */
#include "text/ControlCharacter.h"

#include "text/Utf8.h"

std::string WithControlPlaceholders(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        // A lone byte 0x85 decodes to nothing and is copied; the pair C2 85 is U+0085 and becomes
        // one "?".
        if (ch.CodePoint != NoCharacter && IsControlCharacter(ch.CodePoint))
            AppendUtf8(out, ControlPlaceholder);
        else
            out.append(p, ch.Length);
        p += ch.Length;
    }
    return out;
}
