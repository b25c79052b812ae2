/*
 * Checks the drawing layer pixel by pixel: painting and its backing image, block copies, focus
 * rectangles, text cells and bitmaps in memory. Most tests open a window of known grey bands, let
 * UpdateWindow paint it once, draw over it through a client context and read pixels back, either
 * from the context or from a picture of the screen. The two bitmap tests need no window and use
 * memory contexts.
 */
#include "platform/TBitmap.h"
#include "platform/TClientDC.h"
#include "platform/TDC.h"
#include "platform/TMemoryDC.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// TColor holds red in its lowest byte, while Qt pixels hold it in the highest of the three. This
// red is 0x0000FF here and is compared with 0xFF0000 in screen images.
constexpr TColor Red{0x0000FFu};
constexpr TColor Green{0x00FF00u};
constexpr TColor Blue{0xFF0000u};

// A window that paints horizontal bands, one colour per row.
class TBandWin : public TWindow {
public:
    static constexpr int RowHeight = 10;
    TBandWin() : TWindow(nullptr) {
        Attr.W = 100;
        Attr.H = 60;
    }
    // Draws all six bands whatever rectangle is asked for; the rectangle is only recorded.
    void Paint(TDC& dc, bool, TRect& rect) override {
        ++paints;
        lastRect = rect;
        for (int row = 0; row * RowHeight < 60; ++row) {
            dc.FillRect(TRect(0, row * RowHeight, 100, (row + 1) * RowHeight), ColorOf(row));
        }
    }
    static TColor ColorOf(int row) {
        // Multiplying by 0x010101 copies the value into all three channels, so the greys read the
        // same in either byte order. Row 2 gives 2 * 40 + 20 = 100, or 0x646464. Row 5 gives 220;
        // a row 6 would give 260 and spill into the next channel.
        return TColor(static_cast<std::uint32_t>(row * 40 + 20) * 0x010101u);
    }
    int paints = 0;
    TRect lastRect;
};

TEST(DrawingTest, PaintFillsTheBackingImageAndTheScreen) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    EXPECT_EQ(win.paints, 1);
    EXPECT_EQ(win.lastRect, TRect(0, 0, 100, 60));
    TClientDC dc(win);
    // Height 25 falls in row 2, which covers 20 to 29.
    EXPECT_EQ(dc.GetPixel(5, 25), TBandWin::ColorOf(2));
    const QImage screen = ScreenOf(win);
    EXPECT_EQ(screen.pixel(5, 25) & 0xFFFFFFu, 0x646464u);
}

TEST(DrawingTest, ClientContextOutsidePaintShowsAtOnce) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    const int paints = win.paints;
    {
        TClientDC dc(win);
        dc.FillRect(TRect(10, 10, 20, 20), Red);
    }
    Pump();
    EXPECT_EQ(win.paints, paints); // shown from the image, not repainted
    const QImage screen = ScreenOf(win);
    EXPECT_EQ(screen.pixel(15, 15) & 0xFFFFFFu, 0xFF0000u);
    // Just outside the red square, where row 1 keeps its grey of 60, or 0x3C.
    EXPECT_EQ(screen.pixel(25, 15) & 0xFFFFFFu, 0x3C3C3Cu);
}

TEST(DrawingTest, BitBltScrollsRowsWithinTheWindow) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    const int h = TBandWin::RowHeight;
    {
        TClientDC dc(win);
        // Rows move up by one; then down by one (overlapping both ways).
        dc.BitBlt(0, 0, 100, 5 * h, dc, 0, h, SRCCOPY);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(dc.GetPixel(50, row * h + 3), TBandWin::ColorOf(row + 1));
        // The last row was a source but not a target, so it keeps its colour and now appears
        // twice.
        EXPECT_EQ(dc.GetPixel(50, 5 * h + 3), TBandWin::ColorOf(5));
        // Source and target overlap by four rows. A plain copy from the top down would overwrite
        // rows before reading them and spread the first row over the others.
        dc.BitBlt(0, h, 100, 5 * h, dc, 0, 0, SRCCOPY);
        for (int row = 1; row < 6; ++row)
            EXPECT_EQ(dc.GetPixel(50, row * h + 3), TBandWin::ColorOf(row));
    }
    Pump();
    EXPECT_EQ(ScreenOf(win).pixel(50, 3 * h + 3) & 0xFFFFFFu,
              static_cast<unsigned>(TBandWin::ColorOf(3).Red() * 0x010101u));
}

TEST(DrawingTest, FocusRectangleTwiceRestoresThePixels) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    TClientDC dc(win);
    dc.SetTextColor(Blue);
    // Text gives the rectangle uneven pixels to cross, which makes the restoring harder than on a
    // flat colour.
    dc.TextOut(2, 2, "Ab漢");
    auto snapshot = [&] {
        std::vector<std::uint32_t> pixels;
        // Stored row by row, so pixel (x, y) is at index y * 100 + x.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                pixels.push_back(dc.GetPixel(x, y).Value());
        return pixels;
    };
    const auto before = snapshot();
    const TRect rect(1, 1, 60, 21);
    dc.DrawFocusRect(rect);
    const auto drawn = snapshot();
    EXPECT_NE(drawn, before);
    EXPECT_EQ(dc.GetPixel(30, 10), TColor(before[10 * 100 + 30])); // inside untouched
    // The rectangle inverts what lies beneath it, so a second drawing at the same place cancels
    // the first.
    dc.DrawFocusRect(rect);
    EXPECT_EQ(snapshot(), before);
}

TEST(DrawingTest, TextBackgroundOpaqueOrTransparent) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    TClientDC dc(win);
    TFont font("IPAGothic", 16);
    dc.SelectObject(font);
    dc.SetBkColor(Green);
    dc.SetBkMode(OPAQUE);
    // Blanks leave no ink, so the pixels show the background alone.
    dc.TextOut(0, 0, "  ");
    // Two blank cells of 8 x 16 pixels on the background colour.
    EXPECT_EQ(dc.GetPixel(15, 15), Green);
    // The first pixel to the right of the two cells and, next, the first one below them; both must
    // keep their band's colour.
    EXPECT_EQ(dc.GetPixel(16, 5), TBandWin::ColorOf(0));
    EXPECT_EQ(dc.GetPixel(5, 16), TBandWin::ColorOf(1));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 20, "  ");
    EXPECT_EQ(dc.GetPixel(5, 25), TBandWin::ColorOf(2));
}

TEST(DrawingTest, ExtTextOutPlacesEachCharacterAtItsAdvance) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    TClientDC dc(win);
    TFont font("IPAGothic", 16);
    dc.SelectObject(font);
    dc.SetBkColor(TColor::White);
    dc.SetTextColor(TColor::Black);
    // One advance per character, not per byte: three entries, although the middle character takes
    // several bytes in UTF-8. The characters start at 0, 30 and 60, and the text ends at 90.
    const int dx[] = {30, 30, 30};
    dc.ExtTextOut(0, 0, 0, nullptr, "|漢|", dx);
    auto inkIn = [&](int left, int right) {
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = left; x < right; ++x)
                ink += dc.GetPixel(x, y).Red() < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(0, 8), 0);
    EXPECT_EQ(inkIn(8, 30), 0); // the bar's cell is 8 wide; the gap stays background
    EXPECT_GT(inkIn(30, 46), 0);
    EXPECT_EQ(inkIn(46, 60), 0);
    EXPECT_GT(inkIn(60, 68), 0);
    EXPECT_EQ(dc.GetPixel(89, 8), TColor::White); // opaque over the whole 90 pixels
    EXPECT_EQ(dc.GetPixel(91, 8), TBandWin::ColorOf(0));
}

TEST(DrawingTest, ExtTextOutCountsEveryCodePointAndUndecodableByteOnce) {
    TBandWin win;
    ASSERT_TRUE(win.Create());
    win.UpdateWindow();
    TClientDC dc(win);
    dc.SelectObject(TFont("IPAGothic", 16));
    dc.SetBkColor(TColor::White);
    dc.SetTextColor(TColor::Black);
    // The last bar starts at 10 + 20 + 10 = 40 and the text ends at 50. Counting the second
    // character twice, or leaving out the stray byte, would move the bar out of the columns
    // checked below.
    const int dx[] = {10, 20, 10, 10};
    // A character outside the BMP and a stray byte: one advance each.
    dc.ExtTextOut(0, 0, 0, nullptr, "|\xF0\x9F\x98\x80\xFF|", dx);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 40; x < 48; ++x)
            ink += dc.GetPixel(x, y).Red() < 128 ? 1 : 0;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(dc.GetPixel(49, 8), TColor::White);
    EXPECT_EQ(dc.GetPixel(51, 8), TBandWin::ColorOf(0));
}

TEST(DrawingTest, MemoryBitmapsCombineWithAndOr) {
    TBitmap mask(4, 1);
    TBitmap image(4, 1);
    TMemoryDC maskDC;
    maskDC.SelectObject(mask);
    TMemoryDC imageDC;
    imageDC.SelectObject(image);
    // Black in the mask clears the target under AND and white keeps it. The image has to be black
    // where the mask is white, because OR would otherwise change the kept pixels.
    maskDC.FillRect(TRect(0, 0, 2, 1), TColor::Black);
    maskDC.FillRect(TRect(2, 0, 4, 1), TColor::White);
    imageDC.FillRect(TRect(0, 0, 2, 1), Red);
    imageDC.FillRect(TRect(2, 0, 4, 1), TColor::Black);

    TBitmap target(4, 1);
    TMemoryDC dc;
    dc.SelectObject(target);
    dc.FillRect(TRect(0, 0, 4, 1), Green);
    dc.BitBlt(0, 0, 4, 1, maskDC, 0, 0, SRCAND);
    dc.BitBlt(0, 0, 4, 1, imageDC, 0, 0, SRCPAINT);
    EXPECT_EQ(dc.GetPixel(0, 0), Red);   // masked out, then painted
    EXPECT_EQ(dc.GetPixel(3, 0), Green); // kept
    // Column 3 of the image is black; a plain copy replaces the red without combining.
    dc.BitBlt(0, 0, 1, 1, imageDC, 3, 0, SRCCOPY);
    EXPECT_EQ(dc.GetPixel(0, 0), TColor::Black);
}

TEST(DrawingTest, BitmapFromImageData) {
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(qRgb(10, 20, 30));
    // The bitmap is encoded in memory, so the test needs no image file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "BMP");
    TBitmap bitmap(reinterpret_cast<const unsigned char*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size()));
    ASSERT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.Size(), TSize(3, 2));
    TMemoryDC dc;
    dc.SelectObject(bitmap);
    EXPECT_EQ(dc.GetPixel(2, 1), TColor(10, 20, 30));

    const unsigned char garbage[] = {1, 2, 3};
    // Data that cannot be decoded gives an invalid bitmap instead of stopping the program.
    EXPECT_FALSE(TBitmap(garbage, sizeof garbage).IsValid());
}

} // namespace
