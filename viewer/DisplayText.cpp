#include "viewer/DisplayText.h"

#include <algorithm>

#include "base/LanguageCode.h"
#include "lang/Languages.h"
#include "lang/WordList.h"
#include "platform/system/Cp932.h"
#include "text/CellWidth.h"
#include "text/CharStep.h"
#include "text/Utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct TGlyph {
    char32_t cp;
    int cells;
};

// Decodes the character at p into glyphs (one, or one per byte when it
// decodes to nothing) and returns its length in bytes.
std::size_t DecodeAt(TTextEncoding encoding, const char* p, const char* end,
                     std::vector<TGlyph>& out) {
    std::size_t len;
    if (encoding == TTextEncoding::Utf8) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        len = ch.Length;
        if (ch.CodePoint != NoCharacter) {
            out.push_back({ch.CodePoint, CellWidth(ch.CodePoint)});
            return len;
        }
    } else {
        len = SjisCharLength(p, end);
        const char32_t cp = Cp932CharToUnicode(std::string_view(p, len));
        if (cp != NoCharacter) {
            out.push_back({cp, static_cast<int>(len)});
            return len;
        }
    }
    for (std::size_t k = 0; k < len; ++k)
        out.push_back({Replacement, 1});
    return len;
}

} // namespace

std::string TDisplayText::Utf8() const {
    std::string text;
    text.reserve(chars.size());
    for (char32_t cp : chars)
        AppendUtf8(text, cp);
    return text;
}

// The walk: a tab moves the column on to the next multiple of the tab size,
// any other character takes its cells; it ends at the last column. A
// character that would cross the last column is not shown.
TDisplayText DisplayTextOf(std::string_view line, TTextEncoding encoding, int tabSize,
                           int columns) {
    TDisplayText display;
    tabSize = std::max(tabSize, 1);
    columns = std::max(columns, 0);
    display.chars.reserve(static_cast<std::size_t>(columns));
    display.cells.reserve(static_cast<std::size_t>(columns));
    auto blank = [&display](int n) {
        for (int k = 0; k < n; ++k) {
            display.chars.push_back(U' ');
            display.cells.push_back(1);
        }
    };
    const char* p = line.data();
    const char* end = p + line.size();
    int c = 0;
    std::vector<TGlyph> glyphs;
    while (p < end && c < columns) {
        if (*p == '\t') {
            int next = (c / tabSize + 1) * tabSize;
            blank(std::min(next, columns) - c);
            c = next;
            ++p;
            continue;
        }
        glyphs.clear();
        p += DecodeAt(encoding, p, end, glyphs);
        for (const TGlyph& glyph : glyphs) {
            if (c + glyph.cells > columns) {
                blank(columns - c);
                c = columns;
                break;
            }
            display.chars.push_back(glyph.cp);
            display.cells.push_back(glyph.cells);
            c += glyph.cells;
        }
    }
    display.endColumn = c;
    blank(columns - std::min(c, columns));
    return display;
}

bool IsCommentLine(const TDisplayText& display, LanguageCode language) {
    const TViewerRules& rules = ViewerRulesOf(language);
    const std::u32string& chars = display.chars;
    const std::size_t from =
        rules.CommentAfterBlanks ? std::min(chars.find_first_not_of(U' '), chars.size()) : 0;
    // The comment starts are ASCII words: compared character by character.
    for (std::string_view start : TWordList(rules.CommentStart)) {
        if (chars.size() - from >= start.size() &&
            std::equal(start.begin(), start.end(),
                       chars.begin() + static_cast<std::ptrdiff_t>(from),
                       [](char c, char32_t cp) { return static_cast<char32_t>(c) == cp; }))
            return true;
    }
    return false;
}

TRowKind RowKindOf(const TDisplayText& display, LanguageCode language, bool isFunction) {
    if (isFunction) return TRowKind::Function;
    return IsCommentLine(display, language) ? TRowKind::Comment : TRowKind::Plain;
}
