#include "platform/KeyState.h"

#include "platform/VirtualKeys.h"

#include <QGuiApplication>

short GetKeyState(int virtualKey) {
    // The modifiers Qt took from the last input event, not a live poll:
    // a key released in another program is up by the next event here.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier wanted = Qt::NoModifier;
    switch (static_cast<unsigned>(virtualKey)) {
    case VK_SHIFT:
        wanted = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        wanted = Qt::ControlModifier;
        break;
    case VK_MENU:
        wanted = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    return (modifiers & wanted) != 0 ? static_cast<short>(-0x8000) : 0;
}
