/*
 * Checks the platform layer's system services against what Qt reports: clipboard, screen metrics,
 * wait cursor and the help window. The help tests register a text under a file name, open it with
 * WinHelp, and then find the window among the application's top-level widgets, since WinHelp
 * returns no handle to it. Clipboard, override cursor and help window are shared by the whole
 * process, so the tests hand them back before they end.
 */
#include "platform/Cursor.h"
#include "platform/Help.h"
#include "platform/SystemMetrics.h"
#include "platform/TClipboard.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(ClipboardTest, TextRoundTripKeepsUnicodeAndLineEnds) {
    TWindow owner(nullptr);
    TClipboard clipboard;
    ASSERT_TRUE(clipboard.Open(&owner));
    ASSERT_TRUE(clipboard.Empty());
    // Mixes half-width kana, runs of spaces and line feeds, the last one at the very end; the text
    // must come back byte for byte.
    const std::string report = "ﾌｧｲﾙ名      実行  ｺﾒﾝﾄ\nMAIN.C         10     2\n";
    ASSERT_TRUE(clipboard.SetText(report));
    // GetText is static and is called with no clipboard open, so the text has to survive Close.
    clipboard.Close();
    EXPECT_EQ(TClipboard::GetText(), report);
}

TEST(ClipboardTest, FailsCleanlyWhileOpenElsewhere) {
    TClipboard first;
    ASSERT_TRUE(first.Open(nullptr));
    TClipboard second;
    EXPECT_FALSE(second.Open(nullptr));
    // Writing and emptying need the object's own successful Open; that some other object has the
    // clipboard open is not enough.
    EXPECT_FALSE(second.SetText("x"));
    EXPECT_FALSE(second.Empty());
    first.Close();
    EXPECT_TRUE(second.Open(nullptr));
}

TEST(SystemTest, ScreenSize) {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), size.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), size.height());
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

TEST(SystemTest, WaitCursorRestoresThePreviousOne) {
    {
        // The inner block ends the object's life before the last check, as its destructor is what
        // takes the cursor away.
        TWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // SetCursor returns the cursor that was in force, here the one TWaitCursor set. Replacing
        // it in between must not keep the destructor from clearing the override.
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        EXPECT_EQ(previous.Shape, TCursorShape::Wait);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The visible help window and its text, or null.
QTextBrowser* ShownHelp() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* text = w->findChild<QTextBrowser*>();
        // findChild also looks into nested windows, so the browser's own window is compared with
        // w. The visibility test passes over a help window that was closed but still exists.
        if (text != nullptr && text->window() == w && w->isVisible()) return text;
    }
    return nullptr;
}

TEST(SystemTest, HelpOpensTheProgramsHelpWindowAtItsContents) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    // Nothing is registered under this name, so the call reports failure.
    EXPECT_FALSE(WinHelp(&owner, "missing.hlp", HELP_CONTENTS));
    std::string text = "# 目次\n\n";
    // 200 paragraphs make the text taller than the window; without a scroll range the position
    // would be 0 anyway and the check after HELP_INDEX would prove nothing.
    for (int i = 0; i < 200; ++i)
        text += "行 " + std::to_string(i) + "\n\n";
    RegisterHelp("kvo.hlp", "ヘルプ", text);
    ASSERT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_CONTENTS));
    QTextBrowser* browser = ShownHelp();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->window()->windowTitle().toStdString(), "ヘルプ");
    EXPECT_TRUE(browser->toPlainText().startsWith(QString::fromUtf8("目次")));
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    // Again, by the older name of the command: back at the top.
    ASSERT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_INDEX));
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    // Closing may hide the window or delete it. The guarded pointer turns null in the second case,
    // so the wait accepts both.
    const QPointer<QWidget> window(browser->window());
    EXPECT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_QUIT));
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
}

struct THelpCloseCase {
    const char* How;
    // Performs one way a user closes the window. The window may be gone when it returns, so the
    // test goes on through its guarded pointer.
    std::function<void(QWidget& window)> Close;
};

std::ostream& operator<<(std::ostream& out, const THelpCloseCase& c) {
    return out << c.How;
}

class HelpCloseTest : public ::testing::TestWithParam<THelpCloseCase> {};

TEST_P(HelpCloseTest, TheHelpWindowClosesByItself) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    owner.Show(SW_SHOWNORMAL);
    RegisterHelp("kvo.hlp", "ヘルプ", "# 目次\n");
    ASSERT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_CONTENTS));
    QTextBrowser* text = ShownHelp();
    ASSERT_NE(text, nullptr);
    const QPointer<QWidget> window(text->window());
    // The ways of closing include keys, and Escape is sent to the window's focus widget, so the
    // window must be active first.
    ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
    GetParam().Close(*window);
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
}

const THelpCloseCase HelpCloseCases[] = {
    {"Escape", [](QWidget& window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); }},
    {"閉じる",
     [](QWidget& window) {
         QPushButton* close = nullptr;
         for (QPushButton* button : window.findChildren<QPushButton*>()) {
             // The label is compared with its "&", which marks C as the mnemonic that the Alt+C
             // case relies on.
             if (button->text() == QString::fromUtf8("閉じる(&C)")) close = button;
         }
         ASSERT_NE(close, nullptr);
         QTest::mouseClick(close, Qt::LeftButton);
     }},
    {"Alt+C", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, HelpCloseTest, ::testing::ValuesIn(HelpCloseCases));

// Beside its owner where the screen has room: to the right, else to the
// left; never over it.
TEST(SystemTest, TheHelpWindowOpensBesideItsOwner) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    RegisterHelp("side.hlp", "ヘルプ", "# 目次\n");
    for (const bool ownerOnTheLeft : {true, false}) {
        SCOPED_TRACE(ownerOnTheLeft);
        TWindow owner(nullptr);
        owner.Attr.W = 200;
        owner.Attr.H = 150;
        // QRect::right() is the last column inside, hence the + 1. In a room of columns 0 to 799
        // the owner gets X = 600 and covers 600 to 799, flush with the edge, so no space is left
        // on its right.
        owner.Attr.X = ownerOnTheLeft ? room.left() : room.right() + 1 - owner.Attr.W;
        owner.Attr.Y = room.top() + 20;
        ASSERT_TRUE(owner.Create());
        owner.Show(SW_SHOWNORMAL);
        // Lets pending window events run, so that the owner has its place before the help window
        // is put beside it.
        Pump();
        ASSERT_TRUE(WinHelp(&owner, "side.hlp", HELP_CONTENTS));
        QTextBrowser* text = ShownHelp();
        ASSERT_NE(text, nullptr);
        const QRect help = text->window()->frameGeometry();
        // Frame geometry counts the window borders as well, so not even the frames may overlap.
        const QRect frame = TWindowImpl::WidgetOf(owner)->frameGeometry();
        if (ownerOnTheLeft)
            EXPECT_GT(help.left(), frame.right());
        else
            EXPECT_LT(help.right(), frame.left());
        EXPECT_EQ(help.top(), frame.top());
        EXPECT_TRUE(room.contains(help));
        WinHelp(&owner, "side.hlp", HELP_QUIT);
        // The old window must be gone before the next pass, or ShownHelp could return it in place
        // of the new one.
        ASSERT_TRUE(WaitFor([] { return ShownHelp() == nullptr; }));
    }
}

} // namespace
