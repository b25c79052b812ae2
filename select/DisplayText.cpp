#include "select/DisplayText.h"

#include "count/CellWidth.h"
#include "count/CharStep.h"

std::string DisplayText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        std::size_t len = Utf8CharLength(p, end);
        if (len == 1 && static_cast<unsigned char>(*p) >= 0x80)
            out += "\xEF\xBF\xBD";
        else
            out.append(p, len);
        p += len;
    }
    return out;
}

std::string PadToCells(std::string_view text, int cells) {
    std::string out(text);
    int have = Utf8Cells(text);
    if (have < cells) out.append(static_cast<std::size_t>(cells - have), ' ');
    return out;
}
