#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/LanguageCode.h"
#include "viewer/TextEncoding.h"

// A line as the viewer shows it on its cell grid: exactly the window's
// columns, tabs expanded to spaces. CP932 text takes one cell per byte, UTF-8
// text its East Asian width; a byte that decodes to nothing is one cell.
struct TDisplayText {
    std::u32string chars;   // the characters, blank cells as spaces
    std::vector<int> cells; // cells of each character
    int endColumn = 0;      // the column after the line's last character

    // The characters as UTF-8, for drawing.
    std::string Utf8() const;
};

TDisplayText DisplayTextOf(std::string_view line, TTextEncoding encoding, int tabSize, int columns);

// Whether a line is painted as a comment, judged on its display text alone
// by the rule of the language.
bool IsCommentLine(const TDisplayText& display, LanguageCode language);

// Which text colour a row takes: a function or label line wins over a
// comment line.
enum class TRowKind { Plain, Comment, Function };
TRowKind RowKindOf(const TDisplayText& display, LanguageCode language, bool isFunction);
