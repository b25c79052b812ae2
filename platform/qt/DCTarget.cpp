/*
 * Shares one QPainter among all contexts open on an image: the first Acquire begins it and the
 * last Release ends it, so the calls must pair up. Touched has the attached widget show what was
 * drawn outside a paint request.
 */
#include "platform/qt/DCTarget.h"

// At least 1 by 1, because a QPainter cannot begin on an empty image.
TDCTarget::TDCTarget(QSize size) : image_(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

TDCTarget::~TDCTarget() {
    if (painter_.isActive()) painter_.end();
}

void TDCTarget::Acquire() {
    if (users_++ == 0) painter_.begin(&image_);
}

void TDCTarget::Release() {
    if (--users_ == 0) painter_.end();
}

void TDCTarget::Resize(QSize size, QRgb fill) {
    size = size.expandedTo(QSize(1, 1));
    if (size == image_.size()) return;
    const bool open = painter_.isActive();
    // The painter must let go of the old image before that is replaced; it begins again on the new
    // one below.
    if (open) painter_.end();
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(fill);
    {
        QPainter copy(&resized);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    if (open) painter_.begin(&image_);
}

void TDCTarget::AttachWidget(QWidget* widget, QPoint origin) {
    widget_ = widget;
    origin_ = origin;
}

void TDCTarget::Touched(const QRect& rect) {
    if (widget_.isNull()) return;
    const QRect area = rect.intersected(image_.rect());
    // Outside a paint request paintArea_ is null and contains nothing, so the touched area goes on
    // to the widget.
    if (area.isEmpty() || paintArea_.contains(area)) return;
    widget_->update(area.translated(origin_));
}
