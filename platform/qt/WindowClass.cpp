/*
 * Sets a window's WM_CLASS property through Qt's own xcb connection, and does nothing when the
 * name is empty, xcb is not built in or the application does not run on X11.
 */
#include "platform/qt/WindowClass.h"

#include <QGuiApplication>
#include <QWidget>

#include <string>

#ifdef KVO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>
#endif

void ApplyWindowClass(QWidget& window, const char* className) {
    if (className == nullptr || *className == '\0') return;
#ifdef KVO_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // Instance and class, each NUL-terminated.
    std::string value = className;
    // For "Abc" the value becomes Abc, NUL, Abc, NUL: 8 bytes, passed with an explicit size.
    value.push_back('\0');
    value += className;
    value.push_back('\0');
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()), value.data());
    xcb_flush(x11->connection());
#else
    (void)window;
#endif
}
