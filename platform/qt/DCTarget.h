#pragma once

// Platform-internal: an image that device contexts draw into (a window's
// backing image or a bitmap). One painter serves every context open on it.

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

class TDCTarget {
public:
    explicit TDCTarget(QSize size);
    ~TDCTarget();
    TDCTarget(const TDCTarget&) = delete;
    TDCTarget& operator=(const TDCTarget&) = delete;

    QImage& Image() { return image_; }
    QPainter& Painter() { return painter_; }

    // Contexts hold the painter open while they live.
    void Acquire();
    void Release();

    // Keeps the pixels that still fit; new pixels take the fill colour.
    void Resize(QSize size, QRgb fill);

    // A window's image: drawing outside painting shows the touched area.
    void AttachWidget(QWidget* widget, QPoint origin);
    void SetOrigin(QPoint origin) { origin_ = origin; }
    QPoint Origin() const { return origin_; }
    // While a paint request runs, its area is shown when it ends.
    void SetPaintArea(const QRect& area) { paintArea_ = area; }
    void Touched(const QRect& rect);

private:
    QImage image_;
    QPainter painter_;
    int users_ = 0;
    QPointer<QWidget> widget_;
    QPoint origin_;
    QRect paintArea_;
};
