#pragma once

#include "platform/GdiConstants.h"
#include "platform/LogFont.h"
#include "platform/TColor.h"
#include "platform/TFont.h"
#include "platform/TRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class TBitmap;
class TDCTarget;

// Platform-internal: what a context draws into, and whether that is real.
struct TDCTargetRef {
    std::shared_ptr<TDCTarget> Target;
    bool Valid = false;
};

// A device context: draws into a window's backing image or into a bitmap.
// Texts are UTF-8. Coordinates are pixels of the window's client area or of
// the bitmap. The kinds below say where a context draws.
class TDC {
public:
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    // False when the window had no image to draw into; drawing then goes
    // nowhere and metrics still come from the selected font.
    bool IsValid() const { return valid_; }

    void SelectObject(const TFont& font);
    // Memory contexts only: from now on draw into the bitmap's pixels.
    void SelectObject(const TBitmap& bitmap);

    TColor SetTextColor(TColor color);
    TColor SetBkColor(TColor color);
    // OPAQUE fills the text's cells with the background colour first.
    int SetBkMode(int mode);

    bool TextOut(int x, int y, std::string_view text);
    // options: ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED
    // clips the text to rect. dx, when given, holds one advance in pixels
    // per character (code point) of text: character k is drawn at x plus
    // the sum of dx[0..k-1]. Without dx a fixed-pitch font keeps its cell
    // grid: each character advances whole cells of tmAveCharWidth (its
    // CellWidth, more only where the glyph is wider), so a full-width one
    // is exactly two cells even where the font's own advances differ
    // (synthetic bold).
    bool ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text,
                    const int* dx = nullptr);
    // Of a fixed-pitch font: the cells TextOut gives the text.
    TSize GetTextExtent(std::string_view text) const;
    bool GetTextMetrics(TEXTMETRIC& metrics) const;

    void FillRect(const TRect& rect, TColor color);
    // Inverts a dotted frame: drawing it again restores the pixels.
    void DrawFocusRect(const TRect& rect);
    // SRCCOPY, SRCAND, SRCPAINT or SRCINVERT. Copying within one image
    // handles overlapping areas.
    bool BitBlt(int dstX, int dstY, int width, int height, TDC& source, int srcX, int srcY,
                std::uint32_t rop = SRCCOPY);
    TColor GetPixel(int x, int y) const;

protected:
    explicit TDC(TDCTargetRef target);
    void Retarget(std::shared_ptr<TDCTarget> target);
    void SetClip(const TRect& clip) { clip_ = clip; }

private:
    void PrepareText();
    void Fill(const TRect& rect, TColor color);

    std::shared_ptr<TDCTarget> target_;
    bool valid_;
    TFont font_;
    TColor textColor_ = TColor::Black;
    TColor bkColor_ = TColor::White;
    int bkMode_ = OPAQUE;
    std::optional<TRect> clip_;
    bool memory_ = false;

    friend class TMemoryDC;
};
