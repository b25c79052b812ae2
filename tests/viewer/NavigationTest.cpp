/*
 * Checks the viewer's moves as functions that take a TViewState and return a TViewStep, which
 * holds the new state and the repaint it needs. Single moves are compared with a table, then long
 * mixed sequences feed each returned state into the next move and check its bounds. TWheelSteps is
 * tested apart: it turns wheel deltas into the line counts that a move such as WheelBy takes, and
 * it keeps a remainder between calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "viewer/TWheelSteps.h"
#include "viewer/ViewNavigation.h"

namespace {

using TMove = std::function<TViewStep(const TViewState&)>;

// One move with its start and expected result. TMove is a std::function, so plain functions and
// lambdas with a bound argument fit in the same table.
struct TCase {
    const char* what;
    TMove move;
    TViewState before;
    TViewState after;
    TRepaint repaint;
};

// {LineCount, Rows, TopLine, CurLine, HalfPage}
constexpr TViewState S(int lines, int rows, int top, int cur, bool half = false) {
    return {lines, rows, top, cur, half};
}

// These need the type TMove, not just a matching signature: the braced list in NoLinesNoMove mixes
// them with Thumb and Wheel, and its elements must all have one type.
const TMove Down = LineDown;
const TMove Up = LineUp;
const TMove PgDn = PageDown;
const TMove PgUp = PageUp;
const TMove First = FirstLine;
const TMove Last = LastLine;

// The position is captured by value because the returned move outlives this call.
TMove Thumb(unsigned position) {
    return [position](const TViewState& s) { return ThumbTo(s, position); };
}
TMove Wheel(int lines) {
    return [lines](const TViewState& s) { return WheelBy(s, lines); };
}

} // namespace

TEST(Navigation, MovesAndTheirRepaints) {
    using enum TRepaint;
    // Page Down moves both values by the page while lines remain below the view: 25 lines, top 10,
    // gives top 20 and a current line held at 24. With 15 lines and top 5 the end is already in
    // view, so only the current line moves. A wheel move puts the current line on the new top.
    // With no whole row, the last line becomes the top, since 4 - 0 would lie past the end.
    const TCase cases[] = {
        {"Down within the view", Down, S(100, 10, 0, 3), S(100, 10, 0, 4), TwoRows},
        {"Down at the bottom row scrolls", Down, S(100, 10, 0, 9), S(100, 10, 1, 10), ScrollUp},
        {"Down on the last line", Down, S(5, 10, 0, 4), S(5, 10, 0, 4), None},
        {"Down at the end of the file", Down, S(20, 10, 10, 19), S(20, 10, 10, 19), None},
        {"Down below the view after a shrink", Down, S(100, 5, 0, 8), S(100, 5, 1, 9), Full},
        {"Down with no whole row stays in the file", Down, S(3, 0, 2, 2), S(3, 0, 2, 2), None},
        {"Up within the view", Up, S(100, 10, 0, 3), S(100, 10, 0, 2), TwoRows},
        {"Up at the top row scrolls", Up, S(100, 10, 5, 5), S(100, 10, 4, 4), ScrollDown},
        {"Up at the top of the file", Up, S(100, 10, 0, 0), S(100, 10, 0, 0), None},
        {"Up below the view after a shrink", Up, S(100, 5, 3, 12), S(100, 5, 2, 11), Full},
        {"Page Down by a screen", PgDn, S(100, 10, 0, 3), S(100, 10, 10, 13), Full},
        {"Page Down by half a screen", PgDn, S(100, 10, 0, 3, true), S(100, 10, 5, 8, true), Full},
        {"Page Down keeps the current line in the file", PgDn, S(25, 10, 10, 19), S(25, 10, 20, 24),
         Full},
        {"Page Down near the end only moves the current line", PgDn, S(15, 10, 5, 6),
         S(15, 10, 5, 14), Full},
        {"Page Down on the last line", PgDn, S(15, 10, 5, 14), S(15, 10, 5, 14), None},
        {"Page Up by a screen", PgUp, S(100, 10, 30, 33), S(100, 10, 20, 23), Full},
        {"Page Up past the top", PgUp, S(100, 10, 4, 7), S(100, 10, 0, 0), Full},
        {"Page Up at the top moves the current line", PgUp, S(100, 10, 0, 7), S(100, 10, 0, 0),
         Full},
        {"Page Up on the first line", PgUp, S(100, 10, 0, 0), S(100, 10, 0, 0), None},
        {"First line", First, S(100, 10, 40, 45), S(100, 10, 0, 0), Full},
        {"Last line", Last, S(100, 10, 0, 0), S(100, 10, 90, 99), Full},
        {"Last line of a short file", Last, S(4, 10, 0, 0), S(4, 10, 0, 3), Full},
        {"Last line with no whole row", Last, S(4, 0, 0, 0), S(4, 0, 3, 3), Full},
        {"Thumb", Thumb(42), S(100, 10, 0, 3), S(100, 10, 42, 42), Full},
        {"Thumb at the end of the range", Thumb(100), S(100, 10, 0, 3), S(100, 10, 0, 3), None},
        {"Wheel down a notch", Wheel(3), S(100, 10, 10, 12), S(100, 10, 13, 13), Full},
        {"Wheel up a notch", Wheel(-3), S(100, 10, 10, 12), S(100, 10, 7, 7), Full},
        {"Wheel up near the top", Wheel(-3), S(100, 10, 1, 5), S(100, 10, 0, 0), Full},
        {"Wheel down at the end", Wheel(3), S(100, 10, 99, 99), S(100, 10, 99, 99), None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TViewStep step = c.move(c.before);
        EXPECT_EQ(step.State, c.after);
        EXPECT_EQ(step.Repaint, c.repaint);
    }
}

TEST(Navigation, NoLinesNoMove) {
    const TViewState empty = S(0, 10, 0, 0);
    for (const TMove& move : {Down, Up, PgDn, PgUp, First, Last, Thumb(0), Wheel(3)}) {
        const TViewStep step = move(empty);
        EXPECT_EQ(step.State, empty);
        EXPECT_EQ(step.Repaint, TRepaint::None);
    }
}

// Whatever the order of moves, the current line stays in the store and at
// or below the first line.
TEST(Navigation, EveryMoveKeepsTheLinesInTheStore) {
    const TMove moves[] = {Down, Up, PgDn, PgUp, First, Last, Wheel(3), Wheel(-3)};
    for (int lines : {1, 2, 9, 10, 11, 37}) {
        for (int rows : {0, 1, 2, 10}) {
            TViewState s = S(lines, rows, 0, 0, rows % 2 == 0);
            for (int i = 0; i < 200; ++i) {
                // 7 and 8 have no common factor, so any eight steps in a row use all eight moves,
                // and the line count shifts the start. With one line the indexes run 1, 0, 7, 6
                // and so on.
                s = moves[(i * 7 + lines) % 8](s).State;
                ASSERT_GE(s.TopLine, 0);
                ASSERT_LE(s.TopLine, s.CurLine);
                ASSERT_LT(s.CurLine, lines);
            }
        }
    }
}

TEST(Navigation, WheelStepsAddUpToThreeLinesANotch) {
    TWheelSteps notch;
    // A delta of 120 is one notch, so 40 units make a line. The sign turns round: a negative delta
    // gives positive lines, which move down.
    EXPECT_EQ(notch.Lines(-120), 3);
    EXPECT_EQ(notch.Lines(240), -6);

    TWheelSteps touchpad;
    int lines = 0;
    // Each -10 is less than a line, so the object has to carry the remainder: 12 * 10 = 120 gives
    // 3 lines in total.
    for (int i = 0; i < 12; ++i)
        lines += touchpad.Lines(-10);
    EXPECT_EQ(lines, 3);
    // A turn back does not first pay off what was left over.
    TWheelSteps back;
    EXPECT_EQ(back.Lines(-30), 0);
    // The turn discards the remainder of -30, so 40 is a full line at once. Had it been kept, 40 -
    // 30 = 10 would give 0.
    EXPECT_EQ(back.Lines(40), -1);
}
