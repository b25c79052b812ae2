/*
 * Runs message boxes to their end without a user and checks what they show and what they return.
 * ShowMessageBox and TWindow::MessageBox block until answered, so each test first installs a modal
 * hook; it runs while the box is open, copies what it sees into locals of the test, and then
 * presses a button, sends a key or ends the box with a result. The checks follow once the call has
 * returned. The last fixture repeats its test with the Ctl3d look on and off.
 */
#include "platform/MessageBox.h"
#include "platform/ModalHook.h"
#include "platform/TApplication.h"
#include "platform/TWindow.h"

#include "platform/qt/ModalLoop.h"
#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <string>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // The hook outlives a test unless it is reset, and it would then refer to locals that are
    // gone.
    void TearDown() override { SetModalHook({}); }
};

TEST_F(MessageBoxTest, TheHookSeesTheBoxAndAnswersIt) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    TModalInfo seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    SetModalHook([&](TModalInfo& info) {
        seen = info;
        // The hook's own info carries no icon here, so the icon is read from the live widget. The
        // cast gives null when the active modal widget is no QMessageBox, and icon then keeps
        // NoIcon, which fails the final check.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            icon = box->icon();
        info.Press(IDOK);
    });
    EXPECT_EQ(owner.MessageBox("検索文字列が指定されていません", "エラーメッセージ",
                               MB_OK | MB_ICONINFORMATION),
              IDOK);
    EXPECT_EQ(seen.Kind, TModalKind::MessageBox);
    EXPECT_EQ(seen.Caption, "エラーメッセージ");
    EXPECT_EQ(seen.Text, "検索文字列が指定されていません");
    ASSERT_EQ(seen.Buttons.size(), 1u);
    EXPECT_EQ(seen.Buttons[0].Id, IDOK);
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, ButtonsAndIconsFollowTheFlags) {
    // One row holds the flags, the button the hook presses and the icon and button count expected.
    // MB_YESNO with the question icon, for example, is answered by IDNO, must return IDNO, and
    // shows Question with 2 buttons.
    struct TCase {
        unsigned Flags;
        int Press;
        QMessageBox::Icon Icon;
        std::size_t Buttons;
    };
    for (const TCase& c :
         {TCase{MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL, QMessageBox::Warning, 2},
          TCase{MB_YESNO | MB_ICONQUESTION, IDNO, QMessageBox::Question, 2},
          TCase{MB_YESNOCANCEL, IDYES, QMessageBox::NoIcon, 3}}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::size_t buttons = 0;
        // Installed anew in each pass, because it captures that pass's icon, buttons and c by
        // reference.
        SetModalHook([&](TModalInfo& info) {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                icon = box->icon();
            buttons = info.Buttons.size();
            info.Press(c.Press);
        });
        EXPECT_EQ(ShowMessageBox(nullptr, "text", "警告", c.Flags), c.Press);
        EXPECT_EQ(icon, c.Icon);
        EXPECT_EQ(buttons, c.Buttons);
    }
}

TEST_F(MessageBoxTest, EscapeCancelsAndEndGivesItsResult) {
    SetModalHook([](TModalInfo& info) {
        QWidget* box = QApplication::activeModalWidget();
        // A failed ASSERT returns from the lambda alone; the test body carries on in
        // ShowMessageBox.
        ASSERT_NE(box, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes straight to the box and no button is pressed, so IDCANCEL has to come from
        // the box's own handling of Escape.
        QApplication::sendEvent(box, &escape);
        (void)info;
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
    // The box has just an OK button, so IDRETRY can come from nowhere but End, which passes its
    // result through without needing a matching button.
    SetModalHook([](TModalInfo& info) { info.End(IDRETRY); });
    EXPECT_EQ(ShowMessageBox(nullptr, "t", "c", MB_OK), IDRETRY);
}

TEST_F(MessageBoxTest, TheWindowActiveBeforeIsActiveAgainAfterTheBox) {
    TWindow owner(nullptr);
    ASSERT_TRUE(owner.Create());
    owner.Show(SW_SHOWNORMAL);
    QWidget* window = TWindowImpl::WidgetOf(owner)->window();
    ActivateWindow(*window);
    // The window has to be active before the box opens, or the wait after it would not show that
    // activation was given back.
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    SetModalHook([](TModalInfo& info) { info.Press(IDOK); });
    owner.MessageBox("t", "c", MB_OK);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
}

class MessageBoxLookTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { SetModalHook({}); }
};

// A message box is a dialog: its face, its buttons and the focus on them
// are the dialogs' own in either look.
TEST_P(MessageBoxLookTest, BoxesHaveTheDialogsLook) {
    // The application object with its Ctl3d setting must exist before the box is built, since the
    // setting decides the look.
    TApplication app("look");
    app.EnableCtl3d(GetParam());
    QRgb face = 0;
    bool focusShown = false;
    SetModalHook([&](TModalInfo& info) {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // The dotted focus line is looked for on the button, so the box must be active and pending
        // events handled before anything is grabbed.
        ASSERT_TRUE(WaitFor([&] { return box->isActiveWindow(); }));
        Pump();
        // The mask drops the alpha byte, so the pixel compares with a plain RGB value. A point
        // this near the corner shows the box's face, not its text or button.
        face = box->grab().toImage().pixel(2, 2) & 0xFFFFFFu;
        auto* ok = box->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        focusShown = HasDottedLine(ok->grab().toImage());
        info.Press(IDOK);
    });
    ShowMessageBox(nullptr, "ファイルが選択されていません", "注意", MB_OK | MB_ICONEXCLAMATION);
    // Gray face with Ctl3d on, white with it off.
    EXPECT_EQ(face, GetParam() ? 0xC0C0C0u : 0xFFFFFFu);
    EXPECT_TRUE(focusShown);
}

INSTANTIATE_TEST_SUITE_P(Looks, MessageBoxLookTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThreeD" : "Plain");
                         });

} // namespace
