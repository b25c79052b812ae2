#include "platform/ModalHook.h"

#include "platform/qt/ModalLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

TModalHook& Hook() {
    static TModalHook hook;
    return hook;
}

} // namespace

void SetModalHook(TModalHook hook) {
    Hook() = std::move(hook);
}

void ActivateWindow(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
    window.activateWindow();
}

int RunModalLoop(QWidget& window, TModalInfo& info, const std::function<int()>& exec) {
    QPointer<QWidget> guard(&window);
    // Without a window manager nobody hands the keyboard back when the loop
    // ends, so the window that had it gets it again.
    QPointer<QWidget> before(QApplication::activeWindow());
    QTimer::singleShot(0, &window, [guard, &info] {
        if (guard.isNull()) return;
        ActivateWindow(*guard);
        if (Hook()) Hook()(info);
    });
    const int result = exec();
    if (!before.isNull() && before != guard && before->isVisible()) ActivateWindow(*before);
    return result;
}
