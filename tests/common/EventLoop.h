#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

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

// Lets the message loop run for a while.
inline void Pump(int milliseconds = 30) {
    WaitFor([] { return false; }, milliseconds);
}
