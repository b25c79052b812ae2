#pragma once

// Platform-internal: the image a painting window (a window of its own
// painting, a list box) shows, and the area of it that awaits painting.
// Painting happens for that area only, just before the image is shown (or
// at once when the window is told to update).

#include "platform/TRect.h"
#include "platform/qt/DCTarget.h"
#include "platform/qt/Geometry.h"

#include <QPainter>
#include <QRect>

#include <memory>

class TBackingImage {
public:
    TBackingImage(QSize size, QRgb fill);

    const std::shared_ptr<TDCTarget>& Target() const { return target_; }
    // What awaits painting, in image coordinates.
    const QRect& Invalid() const { return invalid_; }

    // Adds area, cut to the image, to what awaits painting; returns the part
    // added (empty: nothing).
    QRect Invalidate(const QRect& area, bool erase);
    // The whole image awaits painting.
    void InvalidateAll() { Invalidate(target_->Image().rect(), false); }

    // Sizes the image to the client area of the widget and places it there;
    // the pixels that still fit stay. Returns the size before.
    QSize Place(const QRect& clientArea, QRgb fill);

    // Runs paint(target, area, erase) for what awaits painting; false when
    // nothing did. The area reaches the screen when paint returns. paint may
    // destroy the window and this image with it: nothing of this object is
    // touched after it.
    template <class F> bool PaintPending(F&& paint) {
        const QRect area = invalid_.intersected(target_->Image().rect());
        const bool erase = erase_;
        invalid_ = QRect();
        erase_ = false;
        if (area.isEmpty()) return false;
        const std::shared_ptr<TDCTarget> target = target_;
        target->SetPaintArea(area);
        paint(target, ToTRect(area), erase);
        target->SetPaintArea(QRect());
        return true;
    }

    // Draws what the image holds of the exposed area (widget coordinates)
    // within the client area.
    void Show(QPainter& painter, const QRect& exposed, const QRect& clientArea) const;

private:
    std::shared_ptr<TDCTarget> target_;
    QRect invalid_;
    bool erase_ = false;
};
