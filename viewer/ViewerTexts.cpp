#include "viewer/ViewerTexts.h"

#include <cstdio>

#include "count/CellWidth.h"
#include "count/LanguageCode.h"
#include "platform/system/Cp932.h"

namespace {

std::string ShownName(std::string_view name) {
    std::string shown;
    const char* p = name.data();
    const char* end = p + name.size();
    while (p < end) {
        std::size_t len = Utf8CharLength(p, end);
        if (len == 1 && static_cast<unsigned char>(*p) >= 0x80)
            AppendUtf8(shown, 0xFFFD);
        else
            shown.append(p, len);
        p += len;
    }
    return shown;
}

} // namespace

std::string MaxLinesText(int maxLines) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "最大行(%d)を越えました。申し訳ありませんが行数を少なくしてください。", maxLines);
    return text;
}

std::string ViewerCaption(std::string_view fileName, int steps, int labels) {
    char counts[64];
    std::snprintf(counts, sizeof counts, "( %d Step, %d Label )", steps, labels);
    return ShownName(fileName) + counts;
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
