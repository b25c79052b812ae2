#include "platform/Cursor.h"
#include "platform/Help.h"
#include "platform/SystemMetrics.h"
#include "platform/TClipboard.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(ClipboardTest, TextRoundTripKeepsUnicodeAndLineEnds) {
    TWindow owner(nullptr);
    TClipboard clipboard;
    ASSERT_TRUE(clipboard.Open(&owner));
    ASSERT_TRUE(clipboard.Empty());
    const std::string report = "ﾌｧｲﾙ名      実行  ｺﾒﾝﾄ\nMAIN.C         10     2\n";
    ASSERT_TRUE(clipboard.SetText(report));
    clipboard.Close();
    EXPECT_EQ(TClipboard::GetText(), report);
}

TEST(ClipboardTest, FailsCleanlyWhileOpenElsewhere) {
    TClipboard first;
    ASSERT_TRUE(first.Open(nullptr));
    TClipboard second;
    EXPECT_FALSE(second.Open(nullptr));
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
        TWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        EXPECT_EQ(previous.Shape, TCursorShape::Wait);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SystemTest, HelpOpensTheProgramsHelpWindowAtItsContents) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    EXPECT_FALSE(WinHelp(&owner, "missing.hlp", HELP_CONTENTS));
    std::string text = "# 目次\n\n";
    for (int i = 0; i < 200; ++i)
        text += "行 " + std::to_string(i) + "\n\n";
    RegisterHelp("kvo.hlp", "ヘルプ", text);
    ASSERT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_CONTENTS));
    QTextBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<QTextBrowser*>(w); b != nullptr && b->isVisible()) browser = b;
    }
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->windowTitle().toStdString(), "ヘルプ");
    EXPECT_TRUE(browser->toPlainText().startsWith(QString::fromUtf8("目次")));
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    // Again, by the older name of the command: back at the top.
    ASSERT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_INDEX));
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    const QPointer<QTextBrowser> window(browser);
    EXPECT_TRUE(WinHelp(&owner, "kvo.hlp", HELP_QUIT));
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
}

} // namespace
