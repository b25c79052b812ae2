#pragma once

// Small windows and helpers shared by the layer's tests.

#include "platform/TClientDC.h"
#include "platform/TFont.h"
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

// text drawn in black on white at (8, 8) in a fresh window of the given
// size; dx as TDC::ExtTextOut takes it.
inline QImage DrawnText(const TFont& font, const char* text, const int* dx = nullptr,
                        QSize size = QSize(80, 40)) {
    TWindow win(nullptr);
    win.Attr.W = size.width();
    win.Attr.H = size.height();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!win.Create()) return image;
    win.UpdateWindow();
    TClientDC dc(win);
    dc.SelectObject(font);
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    dc.ExtTextOut(8, 8, 0, nullptr, text, dx);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const TColor pixel = dc.GetPixel(x, y);
            image.setPixel(x, y, qRgb(pixel.Red(), pixel.Green(), pixel.Blue()));
        }
    }
    return image;
}
