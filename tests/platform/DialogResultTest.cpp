/*
 * Checks which code Execute returns for each way of ending a dialog: Enter, Escape, a click, the
 * close box or an explicit end. A modal Execute does not return until the dialog closes, so each
 * test first installs a hook that acts as the user while the dialog is open. The test dialog logs
 * the commands passing through it, which tells a close by command from a close by the window's
 * close box. A last test covers a modeless dialog, which needs no hook and whose object is removed
 * by the event loop.
 */
#include "platform/DialogTemplate.h"
#include "platform/ModalHook.h"
#include "platform/TDialog.h"
#include "platform/TEdit.h"

#include "tests/platform/TestWindows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t PopupStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// The default button here is 11 and not IDOK, so a result of 11 proves that the default button was
// used and not the fallback to IDOK.
constexpr int WithDefault = 9201;
constexpr int WithoutDefault = 9202;
constexpr int Modeless = 9203;

// Runs before every test of the fixture, so registering an id again has to be accepted.
void RegisterTemplates() {
    RegisterDialogTemplate(WithDefault, {"既定あり",
                                         0,
                                         0,
                                         160,
                                         60,
                                         PopupStyle,
                                         {},
                                         0,
                                         {
                                             EditText(101, 5, 5, 100, 12),
                                             PushButton("実行", 10, 5, 40, 40, 14),
                                             DefPushButton("了解", 11, 50, 40, 40, 14),
                                             PushButton("ｷｬﾝｾﾙ", IDCANCEL, 95, 40, 40, 14),
                                         }});
    // OK is a plain push button here, which leaves the template without a default button.
    RegisterDialogTemplate(WithoutDefault, {"既定なし",
                                            0,
                                            0,
                                            160,
                                            60,
                                            PopupStyle,
                                            {},
                                            0,
                                            {
                                                EditText(101, 5, 5, 100, 12),
                                                PushButton("OK", IDOK, 50, 40, 40, 14),
                                                PushButton("ｸﾘｯﾌﾟ", IDCANCEL, 95, 40, 40, 14),
                                            }});
    // Lacks WS_POPUP, unlike the other two; its dialog must still become a window of its own.
    RegisterDialogTemplate(Modeless, {"ラベルリスト",
                                      32,
                                      27,
                                      119,
                                      60,
                                      WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                      {},
                                      0,
                                      {DefPushButton("OK", IDOK, 68, 40, 50, 14)}});
}

// Records the commands it sees; 10 and 11 close with their id, and command
// 2 is kept for itself when asked (as a dialog whose Escape copies a
// report).
class TResultDlg : public TDialog {
public:
    // With ownsCancel set, command 2 no longer reaches the base class, so Escape cannot close the
    // dialog.
    TResultDlg(TWindow* parent, int resId, bool ownsCancel = false)
        : TDialog(parent, resId), ownsCancel_(ownsCancel) {}
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        // Logged before anything is decided, so commands kept back here are counted as well.
        commands.push_back(id);
        // Returning true reports the command as handled.
        if (id == IDCANCEL && ownsCancel_) return true;
        return TDialog::EvCommand(id, control, code);
    }
    void Cm10() { CloseWindow(10); }
    void Cm11() { CloseWindow(11); }
    std::vector<unsigned> commands;

private:
    bool ownsCancel_;
    DECLARE_RESPONSE_TABLE(TResultDlg);
};

// Connects the ids 10 and 11 to the methods that close the dialog with the same number.
DEFINE_RESPONSE_TABLE1(TResultDlg, TDialog)
EV_COMMAND(10, Cm10), EV_COMMAND(11, Cm11), END_RESPONSE_TABLE;

// The id must be in the template and the dialog already created, since the lookups are
// dereferenced directly.
QWidget* WidgetOfId(TDialog& dialog, int id) {
    return TWindowImpl::WidgetOf(*dialog.ControlOf(*dialog.Template().Find(id)));
}

void Key(TDialog& dialog, int focusId, Qt::Key key) {
    QWidget* target = WidgetOfId(dialog, focusId);
    // The result of Enter depends on which control has the focus, so the focus is set before the
    // key is sent.
    target->setFocus();
    QTest::keyClick(target, key);
}

class DialogResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTemplates();
        ASSERT_TRUE(owner.Create());
    }
    // The hooks capture local variables of the test by reference and must not stay installed after
    // it ends.
    void TearDown() override { SetModalHook({}); }
    TWindow owner{nullptr};
};

TEST_F(DialogResultTest, EnterSendsTheFocusedOrDefaultButtonElseOk) {
    struct TCase {
        int ResId;
        int FocusId;
        int Result;
    };
    // In turn: Enter in the edit field presses default button 11; Enter on button 10 presses that
    // button although 11 is the default; without a default button the result is IDOK.
    for (const TCase& c : {TCase{WithDefault, 101, 11}, TCase{WithDefault, 10, 10},
                           TCase{WithoutDefault, 101, IDOK}}) {
        // Joins both numbers into one label, for example 9201101 for template 9201 with the focus
        // on 101.
        SCOPED_TRACE(c.ResId * 1000 + c.FocusId);
        TResultDlg dialog(&owner, c.ResId);
        SetModalHook([&](TModalInfo& info) {
            EXPECT_EQ(info.Kind, TModalKind::Dialog);
            EXPECT_EQ(info.Window, &dialog);
            Key(dialog, c.FocusId, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.Execute(), c.Result);
        // Execute has removed the window, though the dialog object still exists.
        EXPECT_FALSE(dialog.IsWindow());
    }
}

TEST_F(DialogResultTest, EscapeIsCommandTwoSoADialogHandlingItStaysOpen) {
    {
        TResultDlg dialog(&owner, WithDefault);
        SetModalHook([&](TModalInfo&) { Key(dialog, 101, Qt::Key_Escape); });
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{IDCANCEL});
    }
    TResultDlg dialog(&owner, WithoutDefault, true);
    bool stillOpen = false;
    SetModalHook([&](TModalInfo& info) {
        // Sent twice to show that the dialog goes on receiving commands after it kept the first
        // one.
        Key(dialog, 101, Qt::Key_Escape);
        Key(dialog, 101, Qt::Key_Escape);
        stillOpen = dialog.IsWindow();
        // 42 matches no button or command used here, so it can have come only from this call.
        info.End(42);
    });
    EXPECT_EQ(dialog.Execute(), 42);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.commands, (std::vector<unsigned>{IDCANCEL, IDCANCEL}));
}

TEST_F(DialogResultTest, TheCloseBoxClosesThroughTheBaseWithTwoAndAnExplicitCloseGivesItsCode) {
    // Even a dialog that keeps command 2 for itself closes by its close box.
    TResultDlg dialog(&owner, WithoutDefault, true);
    SetModalHook([&](TModalInfo&) { TWindowImpl::WidgetOf(dialog)->close(); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    // An empty log shows that the close box did not go through EvCommand; otherwise ownsCancel
    // would have kept the dialog open.
    EXPECT_TRUE(dialog.commands.empty());

    TResultDlg clicked(&owner, WithDefault);
    SetModalHook([&](TModalInfo& info) {
        // The template has four controls, but the edit field is not listed among the buttons. The
        // order follows the template.
        ASSERT_EQ(info.Buttons.size(), 3u);
        EXPECT_EQ(info.Buttons[0].Text, "実行");
        QTest::mouseClick(WidgetOfId(clicked, 10), Qt::LeftButton);
    });
    EXPECT_EQ(clicked.Execute(), 10);

    TResultDlg pressed(&owner, WithDefault);
    SetModalHook([](TModalInfo& info) { info.Press(IDCANCEL); });
    EXPECT_EQ(pressed.Execute(), IDCANCEL);
}

TEST_F(DialogResultTest, AModelessDialogStaysAboveItsOwnerAndClosesByItsCloseBox) {
    // Created on the heap because the object is deleted after closing; a local variable would be
    // destroyed twice.
    auto* dialog = new TResultDlg(&owner, Modeless);
    ASSERT_TRUE(dialog->Create());
    QWidget* widget = TWindowImpl::WidgetOf(*dialog);
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->parentWidget(), TWindowImpl::WidgetOf(owner));
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_TRUE(widget->isVisible());
    widget->close();
    // Reading the object is still possible here because its deletion waits for the event loop.
    // After the wait below the pointer must not be used.
    EXPECT_FALSE(dialog->IsWindow());
    // The closed modeless dialog's object goes with the next turn of the loop.
    EXPECT_TRUE(WaitFor([&] { return owner.Children().empty(); }));
}

} // namespace
