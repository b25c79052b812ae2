#include "platform/GdiConstants.h"
#include "platform/TClientDC.h"
#include "platform/TFont.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

LOGFONT Request(const char* face, int height) {
    LOGFONT log;
    log.lfHeight = height;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

TEST(FontTest, TerminalAndMissingFacesResolveToTheJapaneseFixedFont) {
    for (const char* face : {"Terminal", "", "No Such Face 123", "ＭＳ ゴシック"}) {
        SCOPED_TRACE(face);
        const TFont font(Request(face, 16));
        EXPECT_STREQ(font.ResolvedFace(), "IPAGothic");
        EXPECT_TRUE(font.IsFixedPitch());
        EXPECT_STREQ(font.GetLogFont().lfFaceName, face);
    }
}

TEST(FontTest, HeightsArePixelHeightsAndZeroBecomes12) {
    for (const auto& [height, expected] : {std::pair{16, 16}, {20, 20}, {0, 12}}) {
        EXPECT_EQ(TFont(Request("IPAGothic", height)).GetTextMetrics().tmHeight, expected)
            << height;
    }
}

// A negative height asks for the characters' height (what the font dialog
// gives); the cell then holds that and the descent below it.
TEST(FontTest, NegativeHeightIsTheCharacterHeight) {
    for (const int size : {12, 16, 20}) {
        SCOPED_TRACE(size);
        const TFont font(Request("IPAGothic", -size));
        const TEXTMETRIC& tm = font.GetTextMetrics();
        EXPECT_GE(tm.tmHeight, size);
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - size);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmDescent, 0);
    }
}

// Rows are drawn top to bottom, each with its opaque background, as the
// viewer and the owner-drawn lists do: whatever of a glyph hangs below its
// cell is painted over by the next row.
TEST(FontTest, UnderscoreAndDescenderSurviveTheRowBelow) {
    TWindow win(nullptr);
    win.Attr.W = 100;
    win.Attr.H = 80;
    ASSERT_TRUE(win.Create());
    for (const int height : {12, 13, 14, 15, 16, 18, 20, 24}) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        const TFont font(Request("Terminal", height));
        TClientDC dc(win);
        dc.SelectObject(font);
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(tm));
        ASSERT_EQ(tm.tmHeight, height);
        const int cell = tm.tmAveCharWidth;
        dc.FillRect(TRect(0, 0, 100, 80), TColor::White);
        dc.SetTextColor(TColor::Black);
        dc.SetBkColor(TColor::White);
        dc.SetBkMode(OPAQUE);
        dc.TextOut(0, 0, "_g");
        dc.TextOut(0, height, "xx");
        // Ink of a cell of the first row at or below the baseline.
        auto inkBelowBaseline = [&](int column) {
            int ink = 0;
            for (int y = tm.tmAscent; y < height; ++y)
                for (int x = column * cell; x < (column + 1) * cell; ++x)
                    ink += dc.GetPixel(x, y) != TColor::White ? 1 : 0;
            return ink;
        };
        EXPECT_GT(inkBelowBaseline(0), 0) << "underscore";
        EXPECT_GT(inkBelowBaseline(1), 0) << "descender of g";
    }
}

// The viewer's cell grid relies on this: a full-width character is exactly
// two half-width cells, and the average width is the half-width cell, also
// in bold, where the desktop widens every glyph's advance by the same pixel.
TEST(FontTest, FullWidthIsExactlyTwoCellsAtCommonSizes) {
    TWindow win(nullptr);
    win.Attr.W = 200;
    win.Attr.H = 60;
    ASSERT_TRUE(win.Create());
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        for (int height : {12, 13, 14, 15, 16, 18, 20, 24}) {
            SCOPED_TRACE(testing::Message() << "weight " << weight << " height " << height);
            LOGFONT request = Request("Terminal", height);
            request.lfWeight = weight;
            const TFont font(request);
            TClientDC dc(win);
            dc.SelectObject(font);
            TEXTMETRIC tm;
            ASSERT_TRUE(dc.GetTextMetrics(tm));
            const int cell = tm.tmAveCharWidth;
            EXPECT_GT(cell, 0);
            EXPECT_EQ(dc.GetTextExtent("a").cx, cell);
            EXPECT_EQ(dc.GetTextExtent("ｱ").cx, cell);
            EXPECT_EQ(dc.GetTextExtent("漢").cx, 2 * cell);
            EXPECT_EQ(dc.GetTextExtent("あいうabc").cx, 9 * cell);
            EXPECT_LE(tm.tmAscent, tm.tmHeight);
            // Drawn, the text keeps the grid of explicit cell advances.
            dc.FillRect(TRect(0, 0, 200, 60), TColor::White);
            dc.SetTextColor(TColor::Black);
            const char* text = "漢字ab漢|";
            const int cells[] = {2 * cell, 2 * cell, cell, cell, 2 * cell, cell};
            dc.TextOut(0, 0, text);
            dc.ExtTextOut(0, 30, 0, nullptr, text, cells);
            int differing = 0;
            for (int y = 0; y < tm.tmHeight; ++y)
                for (int x = 0; x < 200; ++x)
                    differing += dc.GetPixel(x, y) != dc.GetPixel(x, 30 + y) ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(FontTest, JapaneseTextRenders) {
    TWindow win(nullptr);
    win.Attr.W = 120;
    win.Attr.H = 30;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    TClientDC dc(win);
    dc.SelectObject(TFont(Request("Terminal", 16)));
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    dc.TextOut(0, 0, "検索ｷｬﾝｾﾙ");
    for (const auto& [left, right] : {std::pair{0, 16}, {16, 32}, {32, 40}, {56, 64}}) {
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = left; x < right; ++x)
                ink += dc.GetPixel(x, y) != TColor::White ? 1 : 0;
        EXPECT_GT(ink, 4) << left;
    }
    Pump();
    const QImage screen = ScreenOf(win);
    int ink = 0;
    for (int x = 0; x < 64; ++x)
        ink += (screen.pixel(x, 8) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(ink, 0);
}

// Rows of "#" and "." for the pixels text leaves non-white, cropped to its
// ink: drawn at the character height of 16 pixels, in the cells it takes.
std::vector<std::string> Ink(const char* face, const char* text, int cells) {
    const TFont font(Request(face, -16));
    EXPECT_STREQ(font.ResolvedFace(), face);
    const int dx = cells * font.GetTextMetrics().tmAveCharWidth;
    const QImage image = DrawnText(font, text, &dx);
    const auto white = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; };
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (white(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x)
            row += white(x, y) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

struct TGlyphCase {
    const char* Face;
    const char* Text;
    int Cells;
    // The face whose glyph shows: the chosen one where it has the
    // character, else IPAGothic.
    const char* DrawnBy;
};

std::ostream& operator<<(std::ostream& out, const TGlyphCase& c) {
    return out << c.Face << " " << c.Text;
}

class FallbackGlyphTest : public ::testing::TestWithParam<TGlyphCase> {};

// A character the chosen font lacks is drawn by IPAGothic alone, in its
// cells: nothing of the font's missing-glyph box shows.
TEST_P(FallbackGlyphTest, MissingCharactersComeOnlyFromTheFallbackFont) {
    const TGlyphCase& c = GetParam();
    const std::vector<std::string> drawn = Ink(c.Face, c.Text, c.Cells);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, Ink(c.DrawnBy, c.Text, c.Cells));
    if (std::strcmp(c.DrawnBy, "IPAGothic") != 0) {
        EXPECT_NE(drawn, Ink("IPAGothic", c.Text, c.Cells));
    }
}

const TGlyphCase GlyphCases[] = {
    {"IPAGothic", "漢", 2, "IPAGothic"},
    {"IPAGothic", "↓", 2, "IPAGothic"},
    {"IPAGothic", "A", 1, "IPAGothic"},
    {"DejaVu Sans Mono", "漢", 2, "IPAGothic"},
    {"DejaVu Sans Mono", "↓", 2, "DejaVu Sans Mono"},
    {"DejaVu Sans Mono", "A", 1, "DejaVu Sans Mono"},
    {"Noto Mono", "漢", 2, "IPAGothic"},
    {"Noto Mono", "↓", 2, "IPAGothic"},
    {"Noto Mono", "A", 1, "Noto Mono"},
};

INSTANTIATE_TEST_SUITE_P(Faces, FallbackGlyphTest, ::testing::ValuesIn(GlyphCases));

} // namespace
