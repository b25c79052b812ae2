/*
 * Counts timer ticks in a window to check that killing the timer or destroying the window stops
 * them. Each test waits for a first tick, to know that the timer works, and then lets the event
 * loop run on for further intervals.
 */
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

namespace {

class TOneShotWin : public TWindow {
public:
    TOneShotWin() : TWindow(nullptr) {}
    void EvTimer(unsigned id) override {
        ++ticks;
        lastId = id;
        // Kills the timer from within its own tick.
        if (killAtFirstTick) KillTimer(id);
    }
    bool killAtFirstTick = true;
    int ticks = 0;
    unsigned lastId = 0;
};

TEST(TimerTest, KilledAtItsFirstTickItFiresOnce) {
    TOneShotWin win;
    ASSERT_TRUE(win.Create());
    ASSERT_TRUE(win.SetTimer(1, 20));
    ASSERT_TRUE(WaitFor([&] { return win.ticks > 0; }));
    ASSERT_TRUE(RunTimerTicks(20, 7));
    EXPECT_EQ(win.ticks, 1);
    EXPECT_EQ(win.lastId, 1u);
    // The handler already removed this timer, so there is nothing left to kill.
    EXPECT_FALSE(win.KillTimer(1));
}

TEST(TimerTest, NoTickReachesADestroyedWindow) {
    TOneShotWin win;
    win.killAtFirstTick = false;
    EXPECT_FALSE(win.SetTimer(1, 10)); // no window yet
    ASSERT_TRUE(win.Create());
    ASSERT_TRUE(win.SetTimer(7, 10));
    ASSERT_TRUE(WaitFor([&] { return win.ticks > 0; }));
    win.Destroy();
    // Taken after Destroy, so ticks that came earlier do not matter; from here the number must
    // stand still.
    const int ticks = win.ticks;
    ASSERT_TRUE(RunTimerTicks(10, 10));
    EXPECT_EQ(win.ticks, ticks);
}

} // namespace
