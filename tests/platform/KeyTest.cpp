/*
 * Checks that Qt's key, resize, scroll and mouse events reach a window's hooks in Windows terms:
 * virtual key codes, SIZE_ and SB_ codes and MK_ flags. The window under test records what its
 * hooks receive. The tests drive its widget with QTest, MoveWindow or scroll bar actions and then
 * compare the records.
 */
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The hooks store their arguments and do not call the base class, so no default handling follows
// from them.
class TKeyWin : public TWindow {
public:
    TKeyWin() : TWindow(nullptr) {
        Attr.Style |= WS_VSCROLL;
        Attr.W = 200;
        Attr.H = 100;
    }
    void EvKeyDown(unsigned key, unsigned, unsigned) override { downs.push_back(key); }
    void EvKeyUp(unsigned key, unsigned, unsigned) override { ups.push_back(key); }
    void EvSize(unsigned type, const TSize& size) override {
        sizes.push_back(size);
        sizeType = type;
    }
    void EvVScroll(unsigned code, unsigned pos) override { scrolls.push_back({code, pos}); }
    void EvRButtonDown(unsigned keys, const TPoint& point) override {
        rightKeys = keys;
        rightPoint = point;
    }
    std::vector<unsigned> downs, ups;
    std::vector<TSize> sizes;
    // Starts at a value that differs from SIZE_RESTORED, which is 0, so that an EvSize that never
    // came cannot pass the check.
    unsigned sizeType = 99;
    std::vector<std::pair<unsigned, unsigned>> scrolls;
    unsigned rightKeys = 0;
    TPoint rightPoint;
};

TEST(KeyTest, KeysArriveAsVirtualKeyCodes) {
    TKeyWin win;
    ASSERT_TRUE(win.Create());
    QWidget* widget = TWindowImpl::WidgetOf(win);
    struct TCase {
        Qt::Key Key;
        unsigned Code;
    };
    const TCase cases[] = {{Qt::Key_PageUp, VK_PRIOR},
                           {Qt::Key_PageDown, VK_NEXT},
                           {Qt::Key_Up, VK_UP},
                           {Qt::Key_Down, VK_DOWN},
                           {Qt::Key_Home, VK_HOME},
                           {Qt::Key_End, VK_END},
                           {Qt::Key_Escape, VK_ESCAPE},
                           {Qt::Key_Return, VK_RETURN},
                           {Qt::Key_F1, VK_F1},
                           {Qt::Key_A, 'A'},
                           {Qt::Key_5, '5'}};
    std::vector<unsigned> expected;
    for (const TCase& c : cases) {
        // A click is a press and a release, so it adds one entry to downs and one to ups. That is
        // why a single expected list serves for both.
        QTest::keyClick(widget, c.Key);
        expected.push_back(c.Code);
    }
    EXPECT_EQ(win.downs, expected);
    EXPECT_EQ(win.ups, expected);
    QTest::keyPress(widget, Qt::Key_Shift);
    QTest::keyRelease(widget, Qt::Key_Shift);
    EXPECT_EQ(win.ups.back(), VK_SHIFT);
}

TEST(KeyTest, SizeScrollAndRightButtonHooks) {
    TKeyWin win;
    ASSERT_TRUE(win.Create());
    QWidget* widget = TWindowImpl::WidgetOf(win);
    win.MoveWindow(0, 0, 300, 120);
    WaitFor([&] { return !win.sizes.empty(); });
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(win.sizes.empty());
    const TRect client = win.GetClientRect();
    EXPECT_EQ(win.sizes.back(), client.Size());
    EXPECT_LT(client.Width(), 300); // the scroll bar takes its share
    EXPECT_EQ(client.Height(), 120);
    EXPECT_EQ(win.sizeType, SIZE_RESTORED);

    win.SetScrollRange(SB_VERT, 0, 50);
    win.SetScrollPos(SB_VERT, 10);
    auto* bar = widget->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 10);
    // Both actions have to arrive as one EvVScroll call apiece. The hook records them without
    // setting a position, so the bar must still stand at 10 afterwards.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The window moves the thumb itself.
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(win.GetScrollPos(SB_VERT), 10);
    ASSERT_EQ(win.scrolls.size(), 2u);
    EXPECT_EQ(win.scrolls[0].first, SB_LINEDOWN);
    EXPECT_EQ(win.scrolls[1].first, SB_PAGEUP);

    QTest::mouseClick(widget, Qt::RightButton, Qt::ShiftModifier, QPoint(12, 34));
    EXPECT_EQ(win.rightPoint, TPoint(12, 34));
    // The mask leaves just the two flags under test; other bits in the key state do not matter.
    EXPECT_EQ(win.rightKeys & (MK_RBUTTON | MK_SHIFT), MK_RBUTTON | MK_SHIFT);
}

} // namespace
