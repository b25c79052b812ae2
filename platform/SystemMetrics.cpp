/*
 * Answers screen size queries in the manner of the Windows call, from Qt's primary screen.
 */
#include "platform/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

int GetSystemMetrics(int index) {
    const QScreen* screen =
        QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    // Before the GUI application exists, every index yields 0.
    if (screen == nullptr) return 0;
    const QSize size = screen->geometry().size();
    switch (index) {
    case SM_CXSCREEN:
        return size.width();
    case SM_CYSCREEN:
        return size.height();
    default:
        return 0;
    }
}
