#pragma once

// Platform-internal: our rectangles and points and Qt's. Our right and
// bottom edges lie just outside the rectangle; Qt keeps a width and height.

#include "platform/TPoint.h"
#include "platform/TRect.h"

#include <QPoint>
#include <QRect>

inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

inline TRect ToTRect(const QRect& rect) {
    return TRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

inline QPoint ToQPoint(const TPoint& point) {
    return QPoint(point.x, point.y);
}

inline TPoint ToTPoint(const QPoint& point) {
    return TPoint(point.x(), point.y());
}
