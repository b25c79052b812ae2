#pragma once

// Small windows and helpers shared by the layer's tests.

#include "platform/TWindow.h"
#include "platform/qt/WindowImpl.h"
#include "tests/common/EventLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

// What the screen shows of a window.
inline QImage ScreenOf(TWindow& window) {
    return TWindowImpl::WidgetOf(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A row with a run of every other pixel black: the platform's dotted focus
// rectangle.
inline bool HasDottedLine(const QImage& image) {
    constexpr int run = 8;
    for (int y = 0; y < image.height(); ++y) {
        int alternations = 0;
        for (int x = 1; x < image.width(); ++x) {
            const bool black = (image.pixel(x, y) & 0xFFFFFFu) == 0;
            const bool before = (image.pixel(x - 1, y) & 0xFFFFFFu) == 0;
            alternations = black != before ? alternations + 1 : 0;
            if (alternations >= 2 * run) return true;
        }
    }
    return false;
}
