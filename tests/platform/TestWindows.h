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
