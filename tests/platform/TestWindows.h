#pragma once

// Small windows and helpers shared by the layer's tests.

#include "platform/TWindow.h"
#include "platform/WindowQt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <functional>

// Runs the message loop until done() holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void Pump(int milliseconds = 30) {
    WaitFor([] { return false; }, milliseconds);
}

// What the screen shows of a window.
inline QImage ScreenOf(TWindow& window) {
    return TWindowImpl::WidgetOf(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
