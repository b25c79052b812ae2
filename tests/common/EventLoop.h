#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <functional>

// Runs the message loop until done() holds or the deadline passes.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the message loop until what was posted so far has been handled, and
// what that posted in turn (a few rounds: a closed window releases itself
// from the loop, a popup reports its close-up a turn later).
inline bool Pump() {
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        bool reached = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
        if (!WaitFor([&reached] { return reached; })) return false;
    }
    return true;
}

// Runs the message loop while a timer of the interval fires count times:
// long enough for anything that is due within that many intervals, timed by
// the loop itself so that a loaded machine stretches it alike.
inline bool RunTimerTicks(int intervalMs, int count) {
    int ticks = 0;
    QTimer reference;
    QObject::connect(&reference, &QTimer::timeout, [&ticks] { ++ticks; });
    reference.start(intervalMs);
    return WaitFor([&] { return ticks >= count; }, 10 * intervalMs * count + 2000);
}
