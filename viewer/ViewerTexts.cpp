/*
 * Formats the viewer's messages, caption and line-number gutter. Both functions that show a file
 * name pass it through ValidUtf8 first, and the open-failure message then escapes control
 * characters too. GutterText and GutterWidth ask the same language rule, so the text and its width
 * change together.
 */
#include "viewer/ViewerTexts.h"

#include <cstdio>

#include "lang/Languages.h"
#include "text/Utf8.h"

std::string MaxLinesText(int maxLines) {
    // The sentence takes 98 bytes in UTF-8 without the number, so the buffer has room for any int.
    char text[160];
    std::snprintf(text, sizeof text,
                  "最大行(%d)を越えました。申し訳ありませんが行数を少なくしてください。", maxLines);
    return text;
}

std::string OpenFailedText(std::string_view fileName, std::string_view reason) {
    const std::string valid = ValidUtf8(fileName);
    std::string name;
    const char* p = valid.data();
    const char* const end = p + valid.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const bool control = ch.CodePoint < 0x20 || ch.CodePoint == 0x7F ||
                             (ch.CodePoint >= 0x80 && ch.CodePoint < 0xA0);
        if (ch.CodePoint == U'\n') {
            name += "\\n";
        } else if (ch.CodePoint == U'\r') {
            name += "\\r";
        } else if (ch.CodePoint == U'\t') {
            name += "\\t";
        } else if (control) {
            // The escape goes byte by byte, not by code point: the C1 control U+0085 is two bytes
            // in UTF-8 and comes out as \xC2\x85.
            for (std::size_t i = 0; i < ch.Length; ++i) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(p[i]));
                name += escape;
            }
        } else {
            name.append(p, ch.Length);
        }
        p += ch.Length;
    }
    std::string text = "ファイル(" + name + ")を開くことができません。";
    if (!reason.empty()) text.append("\n").append(reason);
    return text;
}

std::string ViewerCaption(std::string_view fileName, int steps, int labels) {
    char counts[64];
    std::snprintf(counts, sizeof counts, "( %d Step, %d Label )", steps, labels);
    return ValidUtf8(fileName) + counts;
}

std::string GutterText(LanguageCode language, int lineNumber, int depth) {
    char text[32];
    if (ViewerRulesOf(language).GutterDepth)
        std::snprintf(text, sizeof text, "%4d|%1d|", lineNumber, depth);
    else
        std::snprintf(text, sizeof text, "%4d|", lineNumber);
    return text;
}

int GutterWidth(LanguageCode language) {
    // Matches the formats in GutterText: four digits and a bar are 5 cells, one depth digit and
    // its bar 2 more.
    return ViewerRulesOf(language).GutterDepth ? 7 : 5;
}
