#include <gtest/gtest.h>

#include <string>

#include "base/LanguageCode.h"
#include "viewer/DisplayText.h"
#include "viewer/ViewerTexts.h"

namespace {

// The column at which each character of the display text starts.
int ColumnOf(const TDisplayText& d, char32_t cp) {
    int column = 0;
    for (std::size_t k = 0; k < d.chars.size(); ++k) {
        if (d.chars[k] == cp) return column;
        column += d.cells[k];
    }
    return -1;
}

int TotalCells(const TDisplayText& d) {
    int cells = 0;
    for (int c : d.cells)
        cells += c;
    return cells;
}

} // namespace

TEST(DisplayText, TabsMoveToTheNextStop) {
    for (int tab : {4, 8}) {
        SCOPED_TRACE(tab);
        TDisplayText d = DisplayTextOf("abc\tX", TTextEncoding::Utf8, tab, 40);
        EXPECT_EQ(ColumnOf(d, U'X'), tab);
        EXPECT_EQ(d.endColumn, tab + 1);
        EXPECT_EQ(TotalCells(d), 40);
    }
    EXPECT_EQ(ColumnOf(DisplayTextOf("abcd\tX", TTextEncoding::Utf8, 4, 40), U'X'), 8);
    EXPECT_EQ(DisplayTextOf("\t", TTextEncoding::Utf8, 4, 40).endColumn, 4);
    // A width that is not positive cannot stall the walk.
    EXPECT_EQ(ColumnOf(DisplayTextOf("a\tX", TTextEncoding::Utf8, 0, 40), U'X'), 2);
}

TEST(DisplayText, CellsPerEncoding) {
    // あ in both encodings takes two cells; half-width ｱ one.
    TDisplayText sjis = DisplayTextOf("\x82\xa0\xb1X", TTextEncoding::Cp932, 8, 20);
    TDisplayText utf8 = DisplayTextOf("あｱX", TTextEncoding::Utf8, 8, 20);
    EXPECT_EQ(sjis.chars.substr(0, 3), U"あｱX");
    EXPECT_EQ(utf8.chars.substr(0, 3), U"あｱX");
    EXPECT_EQ(ColumnOf(sjis, U'X'), 3);
    EXPECT_EQ(ColumnOf(utf8, U'X'), 3);
    EXPECT_EQ(sjis.endColumn, 4);
    EXPECT_EQ(utf8.endColumn, 4);
    EXPECT_EQ(sjis.Utf8().substr(0, 7), "あｱX");

    // A byte that decodes to nothing is one cell of U+FFFD.
    TDisplayText bad = DisplayTextOf("a\x80X", TTextEncoding::Cp932, 8, 20);
    EXPECT_EQ(bad.chars.substr(0, 3), U"a\uFFFDX");
    EXPECT_EQ(ColumnOf(bad, U'X'), 2);
    // A lead byte at the end of the line has no partner.
    TDisplayText lone = DisplayTextOf("a\x82", TTextEncoding::Cp932, 8, 20);
    EXPECT_EQ(lone.endColumn, 2);
}

TEST(DisplayText, ColumnsLimitTheText) {
    TDisplayText d = DisplayTextOf("abcdef", TTextEncoding::Utf8, 8, 3);
    EXPECT_EQ(d.chars, U"abc");
    EXPECT_EQ(d.endColumn, 3);
    // A wide character that would cross the last column is left out.
    TDisplayText wide = DisplayTextOf("abあ", TTextEncoding::Utf8, 8, 3);
    EXPECT_EQ(wide.chars, U"ab ");
    EXPECT_EQ(TotalCells(wide), 3);
    EXPECT_EQ(DisplayTextOf("", TTextEncoding::Utf8, 8, 0).chars, U"");
    EXPECT_EQ(DisplayTextOf("", TTextEncoding::Utf8, 8, 5).endColumn, 0);
}

TEST(DisplayText, CommentLinesPerLanguage) {
    struct Case {
        LanguageCode language;
        const char* line;
        bool comment;
    };
    const Case cases[] = {
        {lcAsm, "; note", true},          {lcAsm, "  ; note", false},
        {lcAsm, "\t; note", false},       {lcBasic, "' note", true},
        {lcBasic, " ' note", false},      {lcCpp, "// note", true},
        {lcCpp, "    // note", true},     {lcCpp, "\t// note", true},
        {lcCpp, "x = 1; // note", false}, {lcCpp, "/ / note", false},
        {lcCpp, "/* note */", false},     {lcPascal, "{ note }", true},
        {lcPascal, "  { note }", true},   {lcPascal, "x := 1; { note }", false},
        {lcOther, "; note", false},       {lcOther, "// note", false},
        {lcPascal, "(* note *)", true},   {lcPascal, "  (* note", true},
        {lcPascal, "( * note", false},    {lcPascal, "x := (*y*) 1;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsCommentLine(DisplayTextOf(c.line, TTextEncoding::Utf8, 4, 80), c.language),
                  c.comment);
    }
    // ＋ (81 7B) is not a "{" in a CP932 file.
    EXPECT_FALSE(IsCommentLine(DisplayTextOf("\x81\x7b", TTextEncoding::Cp932, 4, 80), lcPascal));
}

TEST(DisplayText, FunctionColourWinsOverCommentColour) {
    const TDisplayText comment = DisplayTextOf("// note", TTextEncoding::Utf8, 4, 80);
    const TDisplayText code = DisplayTextOf("int f(void)", TTextEncoding::Utf8, 4, 80);
    EXPECT_EQ(RowKindOf(comment, lcCpp, true), TRowKind::Function);
    EXPECT_EQ(RowKindOf(comment, lcCpp, false), TRowKind::Comment);
    EXPECT_EQ(RowKindOf(code, lcCpp, true), TRowKind::Function);
    EXPECT_EQ(RowKindOf(code, lcCpp, false), TRowKind::Plain);
}

TEST(DisplayText, GutterPerLanguage) {
    EXPECT_EQ(GutterText(lcCpp, 12, 1), "  12|1|");
    EXPECT_EQ(GutterText(lcBasic, 12, 0), "  12|");
    EXPECT_EQ(GutterText(lcAsm, 1, 0), "   1|");
    EXPECT_EQ(GutterWidth(lcCpp), 7);
    EXPECT_EQ(GutterWidth(lcPascal), 5);
    EXPECT_EQ(GutterWidth(lcOther), 5);
    // Five digits and a two-digit depth run one cell past the gutter.
    EXPECT_EQ(GutterText(lcCpp, 10000, 12), "10000|12|");
}
