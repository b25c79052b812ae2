#pragma once

// Platform-internal: a top-level window's class name where the desktop has
// such a thing (the X11 WM_CLASS property).

class QWidget;

void ApplyWindowClass(QWidget& window, const char* className);
