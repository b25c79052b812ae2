/*
 * Keeps a window's pixels in an image and remembers which part is out of date. Invalidate grows
 * that part, PaintPending clears it and has it painted, and Show copies the image to the widget.
 */
#include "platform/qt/BackingImage.h"

TBackingImage::TBackingImage(QSize size, QRgb fill) : target_(std::make_shared<TDCTarget>(size)) {
    target_->Image().fill(fill);
}

QRect TBackingImage::Invalidate(const QRect& area, bool erase) {
    const QRect added = area.intersected(target_->Image().rect());
    if (added.isEmpty()) return added;
    // One bounding rectangle is kept: 10 by 10 areas at (0,0) and (90,90) leave the full 100 by
    // 100 to paint.
    invalid_ = invalid_.united(added);
    // One erasing request makes the whole next paint an erasing one.
    erase_ = erase_ || erase;
    return added;
}

QSize TBackingImage::Place(const QRect& clientArea, QRgb fill) {
    const QSize old = target_->Image().size();
    target_->Resize(clientArea.size(), fill);
    target_->SetOrigin(clientArea.topLeft());
    return old;
}

void TBackingImage::Show(QPainter& painter, const QRect& exposed, const QRect& clientArea) const {
    const QRect shown = exposed.intersected(clientArea);
    // With the origin at (2,2), widget pixel (2,2) shows image pixel (0,0).
    painter.drawImage(shown, target_->Image(), shown.translated(-target_->Origin()));
}
