#include "viewer/ViewerTexts.h"

#include <cstdio>

#include "count/LanguageCode.h"
#include "text/Utf8.h"

std::string MaxLinesText(int maxLines) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "最大行(%d)を越えました。申し訳ありませんが行数を少なくしてください。", maxLines);
    return text;
}

std::string OpenFailedText(std::string_view fileName, std::string_view reason) {
    std::string name;
    for (const char c : ValidUtf8(fileName)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            name += "\\n";
        } else if (c == '\t') {
            name += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            name += escape;
        } else {
            name += c;
        }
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

std::string GutterText(int16_t language, int lineNumber, int depth) {
    char text[32];
    if (language == lcCpp)
        std::snprintf(text, sizeof text, "%4d|%1d|", lineNumber, depth);
    else
        std::snprintf(text, sizeof text, "%4d|", lineNumber);
    return text;
}

int GutterWidth(int16_t language) {
    return language == lcCpp ? 7 : 5;
}
