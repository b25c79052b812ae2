/*
 * Draws text, fills and image copies into the image of a shared target, either through that
 * target's painter or directly in its pixels. Drawing is limited to the image and the optional
 * clip, and the changed area is reported through Touched. Text is decoded, matched to glyphs and
 * laid out in buffers shared by drawing and measuring on the same thread. The painter keeps its
 * state between calls, so the methods that use it set the clipping and composition mode they need.
 */
#include "platform/TDC.h"

#include "platform/TBitmap.h"
#include "platform/qt/DCTarget.h"
#include "platform/qt/FontImpl.h"
#include "platform/qt/Geometry.h"

#include "text/CellWidth.h"
#include "text/ControlCharacter.h"
#include "text/Utf8.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QColor ToQColor(TColor color) {
    return QColor(color.Red(), color.Green(), color.Blue());
}

// Text as drawn: a control character shows as a placeholder in its cell.
QString ShownString(std::string_view text) {
    const std::string shown = WithControlPlaceholders(text);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Maps a raster operation to the painter's mode; a code not listed, SRCCOPY among them, simply
// overwrites.
QPainter::CompositionMode ModeOf(std::uint32_t rop) {
    switch (rop) {
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

// Copies rows within one image; memmove keeps overlapping areas right.
void CopyWithin(QImage& image, const QRect& from, QPoint to) {
    // Four bytes per pixel: the image must be in a 32-bit format.
    const int rowBytes = from.width() * 4;
    const int rows = from.height();
    for (int i = 0; i < rows; ++i) {
        // When moving down, the last row goes first, so no row is overwritten before it is read.
        // Rows 0 to 2 moved down by one go 2 to 3, 1 to 2, 0 to 1.
        const int row = to.y() > from.y() ? rows - 1 - i : i;
        const uchar* src = image.constScanLine(from.y() + row) + from.x() * 4;
        uchar* dst = image.scanLine(to.y() + row) + to.x() * 4;
        std::memmove(dst, src, static_cast<std::size_t>(rowBytes));
    }
}

} // namespace

TDC::TDC(TDCTargetRef target)
    : target_(std::move(target.Target)), valid_(target.Valid), font_(DefaultGuiFont()) {
    // Paired with the Release in the destructor; Retarget keeps the pair balanced when the target
    // changes in between.
    target_->Acquire();
}

TDC::~TDC() {
    target_->Release();
}

void TDC::Retarget(std::shared_ptr<TDCTarget> target) {
    // The new target is acquired before the old one is released, so selecting the same bitmap
    // again never lets its target go in between.
    target->Acquire();
    target_->Release();
    target_ = std::move(target);
}

void TDC::SelectObject(const TFont& font) {
    font_ = font;
}

void TDC::SelectObject(const TBitmap& bitmap) {
    // Only a memory context can change its image; on others a bitmap is ignored.
    if (!memory_) return;
    Retarget(bitmap.Target());
    valid_ = bitmap.IsValid();
}

TColor TDC::SetTextColor(TColor color) {
    const TColor previous = textColor_;
    textColor_ = color;
    return previous;
}

TColor TDC::SetBkColor(TColor color) {
    const TColor previous = bkColor_;
    bkColor_ = color;
    return previous;
}

int TDC::SetBkMode(int mode) {
    const int previous = bkMode_;
    // A value other than TRANSPARENT counts as OPAQUE, so bkMode_ holds one of these two.
    bkMode_ = mode == TRANSPARENT ? TRANSPARENT : OPAQUE;
    return previous;
}

void TDC::Fill(const TRect& rect, TColor color) {
    QRect area = ToQRect(rect);
    if (clip_) area = area.intersected(ToQRect(*clip_));
    // A fill of 100 pixels from x 60 in an image 120 wide paints and reports only x 60 to 119.
    area = area.intersected(target_->Image().rect());
    if (area.isEmpty()) return;
    QPainter& painter = target_->Painter();
    // The area is already cut to the clip, so the painter's own clipping is not needed. Source
    // mode replaces pixels instead of blending with them.
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, ToQColor(color));
    target_->Touched(area);
}

void TDC::FillRect(const TRect& rect, TColor color) {
    Fill(rect, color);
}

bool TDC::TextOut(int x, int y, std::string_view text) {
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

namespace {

// Reused between calls: the viewer draws every row through here.
struct TGlyphBuffers {
    std::vector<QChar> Chars;
    std::vector<qsizetype> CharStart; // per code point, its first QChar
    std::vector<char32_t> CodePoints;
    std::vector<int> CellAdvances; // per code point, of a fixed-pitch font
    std::vector<quint32> Glyphs;
    std::vector<QPointF> Advances;
    std::vector<QPointF> Positions;
    // One run's glyphs and places: those a font has.
    std::vector<quint32> RunGlyphs;
    std::vector<QPointF> RunPositions;
    QGlyphRun Run;
};

// The vectors keep their capacity from call to call. Their contents last only until the next
// DecodeText on this thread, so a caller must finish with them before text is measured or drawn
// again.
TGlyphBuffers& GlyphBuffers() {
    thread_local TGlyphBuffers buffers;
    return buffers;
}

// UTF-16 of text with one entry in CharStart per code point; a byte that
// starts no well-formed sequence is one character (U+FFFD), and a control
// character shows as its placeholder, in the cell it takes.
void DecodeText(std::string_view text, TGlyphBuffers& buffers) {
    buffers.Chars.clear();
    buffers.CharStart.clear();
    buffers.CodePoints.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        const char32_t cp = ch.CodePoint == NoCharacter        ? 0xFFFD
                            : IsControlCharacter(ch.CodePoint) ? ControlPlaceholder
                                                               : ch.CodePoint;
        p += ch.Length;
        // Positions count QChars, not bytes. For "a", U+1F600 and "b", Chars holds four entries
        // and CharStart holds 0, 1, 3, as the middle character takes a surrogate pair.
        buffers.CharStart.push_back(static_cast<qsizetype>(buffers.Chars.size()));
        buffers.CodePoints.push_back(cp);
        if (cp >= 0x10000) {
            buffers.Chars.push_back(QChar::highSurrogate(cp));
            buffers.Chars.push_back(QChar::lowSurrogate(cp));
        } else {
            buffers.Chars.push_back(QChar(static_cast<char16_t>(cp)));
        }
    }
}

// One glyph per code point of the decoded text; 0 where the font has none.
void LookUpGlyphs(const TFont::TImpl& font, TGlyphBuffers& buffers) {
    const std::size_t count = buffers.CharStart.size();
    // One glyph per QChar is the most that can come back; surrogate pairs give fewer.
    buffers.Glyphs.resize(buffers.Chars.size());
    int glyphCount = static_cast<int>(buffers.Glyphs.size());
    // Glyph i stands for code point i only if the counts agree. On failure or a mismatch all
    // become 0, which sends the characters one by one to the fallback in DrawGlyphs.
    if (!font.Raw.glyphIndexesForChars(buffers.Chars.data(), static_cast<int>(buffers.Chars.size()),
                                       buffers.Glyphs.data(), &glyphCount) ||
        static_cast<std::size_t>(glyphCount) != count) {
        buffers.Glyphs.assign(count, 0);
    }
}

// Advances on a fixed-pitch font's cell grid: each character takes its
// cells, or the whole cells its glyph needs where the font draws it wider
// (some characters of ambiguous width are full-width glyphs here). The
// font's own advances may differ from the grid (synthetic bold widens every
// glyph by the same pixel), the cells never do.
void LayOutCells(const TFont::TImpl& font, TGlyphBuffers& buffers) {
    const std::size_t count = buffers.CodePoints.size();
    // Used as a divisor below, so it must not be zero.
    const int cell = std::max(font.Metrics.tmAveCharWidth, 1);
    buffers.Advances.resize(count);
    if (!font.Raw.advancesForGlyphIndexes(buffers.Glyphs.data(), buffers.Advances.data(),
                                          static_cast<int>(count)))
        buffers.Advances.assign(count, QPointF());
    buffers.CellAdvances.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        int cells = CellWidth(buffers.CodePoints[i]);
        // With cells of 8 pixels, a one-cell character whose glyph advances 16 gets two cells,
        // while a bold advance of 9 rounds to 1 and stays in one. Glyph 0 is left out, as its
        // advance is that of the empty box.
        if (buffers.Glyphs[i] != 0) cells = std::max(cells, qRound(buffers.Advances[i].x() / cell));
        buffers.CellAdvances[i] = cells * font.Metrics.tmAveCharWidth;
    }
}

// The QChars of code point i.
QStringView CharsOf(const TGlyphBuffers& buffers, std::size_t i) {
    const qsizetype first = buffers.CharStart[i];
    // The last character has no following start, so it ends where Chars ends. With starts 0, 1, 3
    // and four QChars, character 1 covers QChars 1 and 2.
    const qsizetype last = i + 1 < buffers.CharStart.size()
                               ? buffers.CharStart[i + 1]
                               : static_cast<qsizetype>(buffers.Chars.size());
    return QStringView(buffers.Chars.data() + first, last - first);
}

void DrawRun(QPainter& painter, const QRawFont& raw, TGlyphBuffers& buffers) {
    // Leaving early also keeps an invalid fallback font from being used, since no glyph is
    // collected for one.
    if (buffers.RunGlyphs.empty()) return;
    buffers.Run.setRawFont(raw);
    // setRawData keeps pointers and copies nothing, so RunGlyphs and RunPositions must not change
    // until the run is drawn. The next call sets the pointers again before using the run.
    buffers.Run.setRawData(buffers.RunGlyphs.data(), buffers.RunPositions.data(),
                           static_cast<int>(buffers.RunGlyphs.size()));
    painter.drawGlyphRun(QPointF(0, 0), buffers.Run);
}

// Each character in its place: from the font where it has the glyph, else
// from the fallback font, else from whatever font the desktop finds. A glyph
// a font lacks is never drawn, so its empty box never shows.
void DrawGlyphs(QPainter& painter, const TFont::TImpl& font, TGlyphBuffers& buffers) {
    const std::size_t count = buffers.CodePoints.size();
    buffers.RunGlyphs.clear();
    buffers.RunPositions.clear();
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < count; ++i) {
        if (buffers.Glyphs[i] == 0) {
            missing.push_back(i);
            continue;
        }
        buffers.RunGlyphs.push_back(buffers.Glyphs[i]);
        buffers.RunPositions.push_back(buffers.Positions[i]);
    }
    // Must come before the clearing below, which reuses the same two vectors for the fallback
    // font.
    DrawRun(painter, font.Raw, buffers);
    if (missing.empty()) return;

    buffers.RunGlyphs.clear();
    buffers.RunPositions.clear();
    std::vector<std::size_t> unknown;
    for (const std::size_t i : missing) {
        const QStringView chars = CharsOf(buffers, i);
        // One code point is at most two QChars, hence room for two glyphs. On return found holds
        // the number produced, and only a single nonzero glyph counts as a match.
        quint32 glyphs[2] = {0, 0};
        int found = 2;
        if (font.Fallback.isValid() &&
            font.Fallback.glyphIndexesForChars(chars.data(), static_cast<int>(chars.size()), glyphs,
                                               &found) &&
            found == 1 && glyphs[0] != 0) {
            buffers.RunGlyphs.push_back(glyphs[0]);
            buffers.RunPositions.push_back(buffers.Positions[i]);
        } else {
            unknown.push_back(i);
        }
    }
    DrawRun(painter, font.Fallback, buffers);
    // Positions lie on the baseline, which drawText expects too, so characters from all three
    // sources line up.
    for (const std::size_t i : unknown)
        painter.drawText(buffers.Positions[i], CharsOf(buffers, i).toString());
}

} // namespace

// Works in a fixed order: measure the text, paint the backgrounds, then draw the glyphs over them.
// Measuring comes first because the opaque background is as wide as the text.
bool TDC::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text,
                     const int* dx) {
    const TFont::TImpl& font = font_.Impl();
    const int cellHeight = font.Metrics.tmHeight;
    const int baseline = y + font.Metrics.tmAscent;
    TGlyphBuffers& buffers = GlyphBuffers();

    int width = 0;
    QString string;
    std::size_t count = 0;
    // Widths come from one of three places: the caller's dx, the cell grid of a fixed-pitch font,
    // or Qt's own layout of the whole string.
    const bool cells = dx == nullptr && font.FixedPitch;
    if (dx != nullptr || cells) {
        DecodeText(text, buffers);
        // A caller's dx needs one entry per code point, not per byte: an accented letter of two
        // UTF-8 bytes uses one entry.
        count = buffers.CharStart.size();
        LookUpGlyphs(font, buffers);
        if (cells) {
            LayOutCells(font, buffers);
            dx = buffers.CellAdvances.data();
        }
        buffers.Positions.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Each character starts where the earlier advances end: from x 10, advances of 8, 16
            // and 8 give 10, 18 and 34, and a width of 32.
            buffers.Positions[i] = QPointF(x + width, baseline);
            width += dx[i];
        }
    } else {
        string = ShownString(text);
        width = QFontMetrics(font.Font).horizontalAdvance(string);
    }

    // This fill depends on the option alone, so it happens in TRANSPARENT mode too.
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr) Fill(*rect, bkColor_);
    const QRect cell(x, y, width, cellHeight);
    if (bkMode_ == OPAQUE) Fill(TRect(x, y, x + width, y + cellHeight), bkColor_);

    // Text stays inside its cells, so a row never marks the row below.
    QRect clip = cell;
    if ((options & ETO_CLIPPED) != 0 && rect != nullptr) clip = clip.intersected(ToQRect(*rect));
    if (clip_) clip = clip.intersected(ToQRect(*clip_));
    clip = clip.intersected(target_->Image().rect());
    // The backgrounds are painted by now; text with no visible part is not a failure.
    if (clip.isEmpty()) return true;

    QPainter& painter = target_->Painter();
    // Fill leaves the painter in Source mode, while the soft edges of glyphs have to blend with
    // what lies below.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(clip);
    painter.setPen(ToQColor(textColor_));
    painter.setFont(font.Font);
    // On the cell route dx now points to CellAdvances, so null here means only the whole-string
    // layout.
    if (dx == nullptr) {
        painter.drawText(QPointF(x, baseline), string);
    } else {
        DrawGlyphs(painter, font, buffers);
    }
    painter.setClipping(false);
    target_->Touched(clip);
    return true;
}

// Takes the same steps as ExtTextOut without dx, so the measured width matches the drawn one. The
// height is the font's even for empty text.
TSize TDC::GetTextExtent(std::string_view text) const {
    const TFont::TImpl& font = font_.Impl();
    if (font.FixedPitch) {
        TGlyphBuffers& buffers = GlyphBuffers();
        DecodeText(text, buffers);
        LookUpGlyphs(font, buffers);
        LayOutCells(font, buffers);
        int width = 0;
        for (const int advance : buffers.CellAdvances)
            width += advance;
        return {width, font.Metrics.tmHeight};
    }
    return {QFontMetrics(font.Font).horizontalAdvance(ShownString(text)), font.Metrics.tmHeight};
}

bool TDC::GetTextMetrics(TEXTMETRIC& metrics) const {
    metrics = font_.GetTextMetrics();
    return true;
}

void TDC::DrawFocusRect(const TRect& rect) {
    QImage& image = target_->Image();
    QRect bounds = image.rect();
    if (clip_) bounds = bounds.intersected(ToQRect(*clip_));
    auto invert = [&](int px, int py) {
        // Only pixels with an even x + y change, which makes the dots. The pattern is tied to the
        // image and not to the rectangle, so drawing the same rectangle twice restores the pixels.
        if (((px + py) & 1) != 0 || !bounds.contains(px, py)) return;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        // Flips the three colour bytes and leaves the top one as it is.
        line[px] ^= 0x00FFFFFFu;
    };
    if (rect.IsEmpty()) return;
    // The right and bottom edges are exclusive: a rectangle from 0 to 10 ends at pixel 9.
    const int right = rect.right - 1;
    const int bottom = rect.bottom - 1;
    for (int px = rect.left; px <= right; ++px) {
        invert(px, rect.top);
        // In a rectangle one row high, a second inversion would undo the first; the test on right
        // below does the same for a single column.
        if (bottom != rect.top) invert(px, bottom);
    }
    // The corners belong to the loop above, so this one leaves out the top and bottom rows.
    for (int py = rect.top + 1; py < bottom; ++py) {
        invert(rect.left, py);
        if (right != rect.left) invert(right, py);
    }
    target_->Touched(ToQRect(rect));
}

bool TDC::BitBlt(int dstX, int dstY, int width, int height, TDC& source, int srcX, int srcY,
                 std::uint32_t rop) {
    QImage& dstImage = target_->Image();
    const QImage& srcImage = source.target_->Image();
    // Keep only the part that lies inside both images (and the clip).
    QRect dst(dstX, dstY, width, height);
    dst = dst.intersected(dstImage.rect());
    if (clip_) dst = dst.intersected(ToQRect(*clip_));
    const QPoint offset(srcX - dstX, srcY - dstY);
    // The overlap is found in source coordinates and carried back. Copying 10 pixels from source x
    // -3 to x 0 gives an offset of -3; the source keeps 0 to 6, and the destination becomes 3 to
    // 9.
    const QRect src = dst.translated(offset).intersected(srcImage.rect());
    dst = src.translated(-offset);
    if (dst.isEmpty()) return true;

    // Within one image a plain copy can move rows in place. Other operations take a copy of the
    // source area first, since the painter would otherwise read pixels it is changing.
    if (source.target_ == target_ && rop == SRCCOPY) {
        CopyWithin(dstImage, src, dst.topLeft());
    } else {
        const QImage copy = source.target_ == target_ ? srcImage.copy(src) : QImage();
        QPainter& painter = target_->Painter();
        painter.setClipping(false);
        painter.setCompositionMode(ModeOf(rop));
        // A null copy means the two images differ, so the source can be drawn directly.
        if (copy.isNull())
            painter.drawImage(dst, srcImage, src);
        else
            painter.drawImage(dst.topLeft(), copy);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    target_->Touched(dst);
    return true;
}

TColor TDC::GetPixel(int x, int y) const {
    const QImage& image = target_->Image();
    // Points outside the image read as black; the clip plays no part in reading.
    if (!image.rect().contains(x, y)) return TColor::Black;
    const QRgb pixel = image.pixel(x, y);
    return TColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
