/*
 * Checks what the viewer paints by reading pixels back, cell by cell. Every colour in the settings
 * differs from the others, so a pixel's colour tells which part of the painting produced it.
 * Expected text is either drawn by hand in an empty row of the same window or taken from a full
 * repaint, so no stored pictures are needed. Most checks use a row other than the first, because
 * the current line has a background of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/LanguageCode.h"
#include "platform/GdiConstants.h"
#include "platform/MessageBoxFlags.h"
#include "platform/ModalHook.h"
#include "platform/TClientDC.h"
#include "platform/TFont.h"
#include "viewer/ViewerTexts.h"

#include "ViewerWindows.h"

namespace {

// These constants repeat the decimal numbers in PaintSettings, with red in the lowest byte: 255 is
// 0x0000FF and 16711680 is 0xFF0000. A change to one side needs the same change on the other.
constexpr TColor LineColour{0x0000FFu};     // red
constexpr TColor LineBackColour{0xFF0000u}; // blue
constexpr TColor TextColour{0xFFFFFFu};     // white
constexpr TColor TextBackColour{0x000000u}; // black
constexpr TColor SelectColour{0x808080u};   // grey
constexpr TColor ComColour{0xFFFF00u};      // cyan
constexpr TColor CtrlColour{0x00FF00u};     // green
constexpr TColor FunctionColour{0x00FFFFu}; // yellow

// more is appended behind the POS keys, so it has to begin with a section header of its own; a
// bare key would land in POS.
std::string PaintSettings(const std::string& more = "") {
    return "[COLOR]\nLineColor=255\nLineBack=16711680\nTextColor=16777215\nTextBack=0\n"
           "SelectBack=8421504\nComColor=16776960\nCtrlColor=65280\nFunction=65535\n"
           "[FONT]\nHeight=16\n[POS]\nAttr.X=0\nAttr.Y=0\nAttr.W=600\nAttr.H=400\n" +
           more;
}

} // namespace

TEST(ViewerPaint, GutterTextAndWidthPerLanguage) {
    struct Case {
        LanguageCode language;
        const char* gutter;
        int textCell;
    };
    // For C++ the gutter has a second field, which is 1 here because the line lies inside the
    // braces of f; text then starts at cell 7. The BASIC gutter ends after the number, so text
    // starts at cell 5.
    const Case cases[] = {{lcCpp, "  12|1|", 7}, {lcBasic, "  12|", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gutter);
        TViewerSandbox sandbox(PaintSettings());
        std::string text = "int f(void)\n{\n";
        for (int i = 2; i < 12; ++i)
            text += "x;\n";
        text += "}\n";
        TOpenViewer open(sandbox.Entry("G.SRC", text, c.language));
        TMdlDraw& v = *open.viewer;
        // The text makes 14 lines, counting the empty last one, so the reference row below them is
        // free only with more than 14 rows.
        ASSERT_GT(v.Rows, 14);

        // The same text drawn by hand in the empty area below the file.
        const int w = v.LogFont.lfWidth;
        const int h = v.LogFont.lfHeight;
        const int refRow = v.Rows - 1;
        {
            // The block ends the device context before the pixels are read.
            TClientDC dc(v);
            TFont gutterFont(v.LogFont);
            dc.SelectObject(gutterFont);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(TextBackColour);
            dc.SetTextColor(LineColour);
            const std::string gutter = c.gutter;
            std::vector<int> dx(gutter.size(), w);
            // With ETO_OPAQUE the whole rectangle gets the background colour, so blank parts of
            // the gutter can be compared as well.
            TRect cells(0, refRow * h, c.textCell * w, (refRow + 1) * h);
            dc.ExtTextOut(0, refRow * h, ETO_OPAQUE, &cells, gutter, dx.data());
        }
        TPixels pixels = open.Pixels();
        // Row 11 was painted by the viewer, refRow by hand; the two must agree in every pixel of
        // the gutter.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < c.textCell * w; ++x)
                ASSERT_EQ(pixels.At(x, 11 * h + y), pixels.At(x, refRow * h + y))
                    << "x " << x << " y " << y;
        EXPECT_GT(CountTinted(pixels, v, 11, 0, c.textCell, LineColour), 0);
        // The text "x;" starts right after the gutter.
        EXPECT_EQ(CountTinted(pixels, v, 11, 0, c.textCell, TextColour), 0);
        EXPECT_GT(CountTinted(pixels, v, 11, c.textCell, c.textCell + 1, TextColour), 0);
    }
}

TEST(ViewerPaint, TabLandsOnTheNextStop) {
    for (int tab : {4, 8}) {
        SCOPED_TRACE(tab);
        TViewerSandbox sandbox(PaintSettings("[TAB]\nTabOth=" + std::to_string(tab) + "\n"));
        // The tested line is the second one, off the selection background. "abc" fills columns 0
        // to 2, and the tab leads to column 4 or 8, so it spans one cell or five.
        TOpenViewer open(sandbox.Entry("T.TXT", "first\nabc\tX\n", lcOther));
        TPixels pixels = open.Pixels();
        // Width of the gutter for this language: four digits and a bar. Columns of the text are
        // counted from here.
        const int g = 5;
        const TMdlDraw& v = *open.viewer;
        EXPECT_GT(CountInk(pixels, v, 1, g + 2, g + 3, TextBackColour), 0);
        // The cells the tab skips must be plain background, with no mark for the tab itself.
        EXPECT_EQ(CountInk(pixels, v, 1, g + 3, g + tab, TextBackColour), 0);
        EXPECT_GT(CountTinted(pixels, v, 1, g + tab, g + tab + 1, TextColour), 0);
        // The end-of-line mark right after the X.
        EXPECT_GT(CountTinted(pixels, v, 1, g + tab + 1, g + tab + 3, CtrlColour), 0);
    }
}

TEST(ViewerPaint, CommentAndFunctionColours) {
    struct Case {
        LanguageCode language;
        const char* line;
        TColor colour;
    };
    // One colour covers the whole line. In assembler a semicolon makes a comment in the first
    // column but not after blanks, while in C++ "//" may be indented. Code before "//" keeps the
    // line in the text colour, and a language without these rules ignores the semicolon.
    const Case cases[] = {
        {lcAsm, ";comment", ComColour},
        {lcAsm, "  ;indented", TextColour},
        {lcAsm, "START:", FunctionColour},
        {lcCpp, "// note", ComColour},
        {lcCpp, "    // note", ComColour},
        {lcCpp, "x = 1; // note", TextColour},
        {lcCpp, "int main(void)", FunctionColour},
        {lcOther, ";comment", TextColour},
    };
    TViewerSandbox sandbox(PaintSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TOpenViewer open(
            sandbox.Entry("C.SRC", std::string("first\n") + c.line + "\n", c.language));
        TPixels pixels = open.Pixels();
        const int g = GutterWidth(c.language);
        int total = 0;
        // Checks that the expected colour is present and that the other two are absent, so a line
        // painted in two colours fails.
        for (TColor colour : {TextColour, ComColour, FunctionColour}) {
            int n = CountTinted(pixels, *open.viewer, 1, g, g + 20, colour);
            if (colour == c.colour)
                EXPECT_GT(n, 0);
            else
                EXPECT_EQ(n, 0);
            total += n;
        }
        EXPECT_GT(total, 0);
    }
}

TEST(ViewerPaint, EndOfLineMarkFollowsTheLastCell) {
    TViewerSandbox sandbox(PaintSettings());
    TOpenViewer open(sandbox.Entry("M.TXT", "abc\n", lcOther));
    TPixels pixels = open.Pixels();
    const TMdlDraw& v = *open.viewer;
    const int g = 5;
    // The first line is current: it is on the selection background.
    EXPECT_EQ(CountInk(pixels, v, 0, g + 5, g + 40, SelectColour), 0);
    // The mark takes the two cells after "abc", and the check above found nothing beyond them. Ink
    // is counted against the selection colour, as that is the background of this row.
    EXPECT_GT(CountInk(pixels, v, 0, g + 3, g + 5, SelectColour), 0);
    // The empty last line after the final line feed has its mark too.
    EXPECT_GT(CountTinted(pixels, v, 1, g, g + 2, CtrlColour), 0);
    EXPECT_EQ(CountInk(pixels, v, 1, g + 2, g + 40, TextBackColour), 0);
}

TEST(ViewerPaint, LineBackBelowTheLastLineAndForAnEmptyStore) {
    TViewerSandbox sandbox(PaintSettings());
    {
        // There is no line feed at the end, so the file has exactly three lines and everything
        // from 3 * h downwards is unused area.
        TOpenViewer open(sandbox.Entry("S.TXT", "a\nb\nc", lcOther));
        TPixels pixels = open.Pixels();
        const int h = open.viewer->LogFont.lfHeight;
        for (int y = 3 * h; y < pixels.Height; ++y)
            for (int x = 0; x < pixels.Width; ++x)
                ASSERT_EQ(pixels.At(x, y), LineBackColour.Value()) << x << "," << y;
        // A point in the last used row, to show that the fill does not start too early.
        EXPECT_NE(pixels.At(2, 2 * h + 1), LineBackColour.Value());
    }
    {
        TFileEntry missing;
        missing.FileName = missing.Name = "NONE.TXT";
        // The file cannot be opened: told once, then the viewer opens empty.
        SetModalHook([](TModalInfo& info) { info.Press(IDOK); });
        TOpenViewer open(missing);
        SetModalHook({});
        // With no lines at all, the loop below expects the unused-area colour over the entire
        // window, gutter included.
        EXPECT_EQ(open.viewer->LineCount(), 0);
        TPixels pixels = open.Pixels();
        ASSERT_GT(pixels.Width * pixels.Height, 0);
        for (uint32_t value : pixels.Values)
            ASSERT_EQ(value, LineBackColour.Value());
        // The frame keeps the caption it was given.
        EXPECT_EQ(open.frame->GetWindowText(), "NONE.TXT");
    }
}

TEST(ViewerPaint, RowUpdatesEqualAFullRepaint) {
    TViewerSandbox sandbox(PaintSettings());
    // Every line starts with its own number and mixes tabs, comments and code, so a row moved to
    // the wrong place or left unpainted changes the picture.
    std::string text;
    for (int i = 0; i < 80; ++i) {
        text += std::to_string(i) + (i % 3 == 0 ? "\t// " : " int v = ");
        for (int k = 0; k < 12; ++k)
            text += "w" + std::to_string(i * k) + " ";
        text += "\n";
    }
    TOpenViewer open(sandbox.Entry("R.C", text, lcCpp));
    TMdlDraw& v = *open.viewer;
    ASSERT_GT(v.Rows, 3);

    // step changes the line fields and then calls the partial update. The repaint before it makes
    // the screen match the fields set by the caller; without it the update would start from an
    // outdated picture. The difference from before rules out an update that painted nothing.
    auto check = [&](const char* what, auto step) {
        SCOPED_TRACE(what);
        open.Repaint();
        const TPixels before = open.Pixels();
        step();
        const TPixels updated = open.Pixels();
        open.Repaint();
        EXPECT_NE(updated, before);
        EXPECT_TRUE(updated == open.Pixels());
    };
    v.TopLine = v.CurLine = 10;
    check("Up at the top edge", [&] {
        // The fields move before the scroll call, because the uncovered row is painted from the
        // new values: both go from 10 to 9.
        --v.TopLine;
        --v.CurLine;
        v.ScrollRowDown();
    });
    v.TopLine = 10;
    v.CurLine = 10 + v.Rows - 1;
    check("Down at the bottom edge", [&] {
        ++v.TopLine;
        ++v.CurLine;
        v.ScrollRowUp();
    });
    v.TopLine = 10;
    v.CurLine = 12;
    check("Down within the view", [&] {
        ++v.CurLine;
        // The argument is the line being left; the new one, 13, is already in CurLine. Both rows
        // change background.
        v.RepaintTwoRows(12);
    });
}

TEST(ViewerPaint, ShiftJisAndUtf8FilesShowTheSameCells) {
    TViewerSandbox sandbox(PaintSettings());
    TPixels shown[2];
    const char* dirs[] = {"sjis", "utf8"};
    for (int k = 0; k < 2; ++k) {
        // The same source is stored in two encodings, and both must decode to the same text. The
        // title is checked against the counted lines and labels, then the pictures are compared in
        // full.
        TOpenViewer open(sandbox.Fixture(dirs[k], "MAIN.C", lcCpp));
        EXPECT_EQ(open.frame->GetWindowText(),
                  ViewerCaption("MAIN.C", open.viewer->LineCount(), open.viewer->LabelCount()));
        shown[k] = open.Pixels();
        // " * 表示テスト用の…": the Japanese text is drawn.
        EXPECT_GT(CountTinted(shown[k], *open.viewer, 1, 7 + 3, 7 + 20, TextColour), 20);
    }
    EXPECT_TRUE(shown[0] == shown[1]);
}
