// The dialogs of the program driven with the keyboard alone: Tab and
// Shift+Tab step through the tab stops, the arrow keys through a group, an
// automatic radio button reached with an arrow is chosen, and tabbing into
// radio buttons lands on the checked one.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TDialog.h"
#include "platform/TRadioButton.h"
#include "platform/qt/WindowImpl.h"
#include "resources/ExecDialog.h"
#include "resources/LangDialog.h"
#include "resources/MaskDialog.h"
#include "resources/SelectDialog.h"
#include "tests/app/SelWinFixture.h"
#include "tests/common/EventLoop.h"

namespace {

// Key codes are kept as plain int so that the table below can build its lists with Times and Then.
constexpr int Tab = Qt::Key_Tab;
// Press adds the Shift modifier for this key alone, so a table row needs only Back to mean
// Shift+Tab.
constexpr int Back = Qt::Key_Backtab;
constexpr int Up = Qt::Key_Up;
constexpr int Down = Qt::Key_Down;
constexpr int Left = Qt::Key_Left;
constexpr int Right = Qt::Key_Right;
constexpr int Space = Qt::Key_Space;

std::vector<int> Times(int count, int key) {
    return std::vector<int>(static_cast<std::size_t>(count), key);
}

// The first list is taken by value and extended, so Then(Times(12, Tab), {Right}) gives thirteen
// keys: twelve Tabs, then Right.
std::vector<int> Then(std::vector<int> keys, const std::vector<int>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The table fills the fields by position, so their order matters. A row that leaves out Dialect
// gets -2 and its drop-down is not compared.
struct TKeysCase {
    int Dialog;
    std::string What;
    std::vector<int> Keys;
    // The control with the focus afterwards, and every check box and radio
    // button that is checked.
    int Focus;
    std::set<int> Checked;
    // The drop-down's selection (dialog 205 only), -2 when not looked at.
    int Dialect = -2;
};

// GoogleTest prints a parameter through this operator, so a failing row is named by its dialog
// number and description.
std::ostream& operator<<(std::ostream& out, const TKeysCase& c) {
    return out << c.Dialog << ": " << c.What;
}

// Each row starts in a newly opened window, so keys count from the initial focus. A radio group is
// a single tab stop: in the file selection, 12 Tabs reach the sort buttons and 13 reach
// SelSelectAll. In "Tab back lands on the checked one", Right moves to SelByName and checks it,
// Tab leaves the group and Back returns to SelByName. In the file-type dialog seven fields make a
// row, so 7 Tabs lead from 101 to 107 and 35 Tabs pass five rows to IDOK. Adding or moving a
// control shifts these counts.
const TKeysCase KeysCases[] = {
    // The file selection starts on the file list; the sort buttons are a
    // group of two.
    {SelectDialog, "start", {}, SelFileList, {SelByExtension}},
    {SelectDialog, "Tab", {Tab}, SelDirList, {SelByExtension}},
    {SelectDialog, "Tab to a button", Times(3, Tab), SelLanguage, {SelByExtension}},
    {SelectDialog, "Tab to the drop-downs", Times(10, Tab), SelFileTypes, {SelByExtension}},
    {SelectDialog, "Tab to the sort buttons", Times(12, Tab), SelByExtension, {SelByExtension}},
    {SelectDialog, "Right chooses by name", Then(Times(12, Tab), {Right}), SelByName, {SelByName}},
    {SelectDialog,
     "Right wraps in the group",
     Then(Times(12, Tab), {Right, Right}),
     SelByExtension,
     {SelByExtension}},
    {SelectDialog,
     "Left wraps the other way",
     Then(Times(12, Tab), {Left}),
     SelByName,
     {SelByName}},
    {SelectDialog,
     "Tab back lands on the checked one",
     Then(Times(12, Tab), {Right, Tab, Back}),
     SelByName,
     {SelByName}},
    {SelectDialog,
     "Shift+Tab leaves the sort buttons",
     Then(Times(12, Tab), {Right, Back}),
     SelDrives,
     {SelByName}},
    {SelectDialog, "Shift+Tab wraps to the last stop", {Back}, SelClearAll, {SelByExtension}},
    {SelectDialog,
     "Down along the buttons",
     Then(Times(3, Tab), {Down, Down}),
     SelView,
     {SelByExtension}},
    {SelectDialog,
     "Up from a button into a list",
     Then(Times(2, Tab), {Up}),
     SelDirList,
     {SelByExtension}},
    {SelectDialog,
     "Right between the two buttons below",
     Then(Times(13, Tab), {Right}),
     SelClearAll,
     {SelByExtension}},
    {SelectDialog,
     "and back round",
     Then(Times(13, Tab), {Right, Right}),
     SelSelectAll,
     {SelByExtension}},

    // The language dialog starts on "了解"; Tab reaches the language
    // buttons on the checked one, the arrow keys choose among them in their
    // order on screen, and Tab leaves them.
    {LangDialog, "start", {}, LangAgree, {LangByExtension}, 0},
    {LangDialog, "Tab lands on the checked language", {Tab}, LangByExtension, {LangByExtension}},
    {LangDialog, "Up chooses Pascal", {Tab, Up}, LangPascal, {LangPascal}},
    {LangDialog, "Up again chooses C/C++", {Tab, Up, Up}, LangCpp, {LangCpp}},
    {LangDialog, "Up to assembly", {Tab, Up, Up, Up, Up}, LangAsm, {LangAsm}},
    {LangDialog, "Down wraps to assembly", {Tab, Down}, LangAsm, {LangAsm}},
    {LangDialog, "Tab leaves the languages", {Tab, Up, Tab}, LangCancel, {LangPascal}},
    {LangDialog,
     "Shift+Tab comes back to the checked one",
     {Tab, Up, Tab, Back},
     LangPascal,
     {LangPascal}},
    {LangDialog,
     "the arrows keep to Cancel",
     {Tab, Tab, Down, Right},
     LangCancel,
     {LangByExtension}},
    {LangDialog, "Shift+Tab leaves the languages", {Tab, Up, Back}, LangAgree, {LangPascal}},
    {LangDialog, "the disabled box is passed over", Times(3, Tab), LangBrace, {LangByExtension}},
    {LangDialog,
     "Space sets a check box",
     Then(Times(3, Tab), {Space}),
     LangBrace,
     {LangByExtension, LangBrace}},
    {LangDialog,
     "Down along the check boxes",
     Then(Times(3, Tab), {Down, Down, Space}),
     LangDataArea,
     {LangByExtension, LangDataArea}},
    {LangDialog,
     "Up wraps past the disabled box",
     Then(Times(3, Tab), {Up}),
     LangDataArea,
     {LangByExtension}},
    {LangDialog, "Tab to the dialects", Times(6, Tab), LangDialects, {LangByExtension}, 0},
    {LangDialog,
     "Down picks a dialect",
     Then(Times(6, Tab), {Down, Down}),
     LangDialects,
     {LangByExtension},
     2},
    {LangDialog, "Tab wraps", Times(7, Tab), LangAgree, {LangByExtension}},
    {LangDialog, "Shift+Tab wraps", {Back}, LangDialects, {LangByExtension}},
    {LangDialog,
     "Shift+Tab onto the languages",
     {Back, Back, Back, Back, Back, Back},
     LangByExtension,
     {LangByExtension}},

    // The file-type dialog: edit fields in rows, then the buttons.
    {MaskDialog, "start", {}, 101, {}},
    {MaskDialog, "Tab along a row", Times(6, Tab), 126, {}},
    {MaskDialog, "Tab to the next row", Times(7, Tab), 107, {}},
    {MaskDialog,
     "the arrows stay in a field",
     Then(Times(2, Tab), {Down, Right, Up, Left}),
     103,
     {}},
    {MaskDialog, "Tab to OK", Times(35, Tab), IDOK, {}},
    {MaskDialog, "Right along the buttons", Then(Times(35, Tab), {Right, Right}), MaskDefaults, {}},
    {MaskDialog, "Shift+Tab wraps", {Back}, MaskDefaults, {}},
};

// Takes the window, files and command helpers from SelWinTest and adds one table row as the
// parameter.
class DialogKeyboardTest : public SelWinTest, public ::testing::WithParamInterface<TKeysCase> {
protected:
    static QWidget* FocusWidget(TDialog& dialog) {
        QWidget* widget = TWindowImpl::WidgetOf(dialog);
        QWidget* focus = widget->focusWidget();
        // With no focused child the dialog's own widget is returned, so a key always has a
        // receiver.
        return focus != nullptr ? focus : widget;
    }

    static void Press(TDialog& dialog, const std::vector<int>& keys) {
        // The receiver is looked up again for each key, because the key before may have moved the
        // focus. Pump lets that move finish first.
        for (const int key : keys) {
            QTest::keyClick(FocusWidget(dialog), static_cast<Qt::Key>(key),
                            key == Back ? Qt::ShiftModifier : Qt::NoModifier);
            Pump();
        }
    }

    // Maps the focused widget back to the id of the dialog's child. The result is 0 when no child
    // has the focus, as when FocusWidget fell back to the dialog itself.
    static int FocusId(TDialog& dialog) {
        const QWidget* focus = FocusWidget(dialog);
        for (TWindow* child : dialog.Children()) {
            if (TWindowImpl::WidgetOf(*child) == focus) return static_cast<int>(child->Attr.Id);
        }
        return 0;
    }

    // The expected sets name radio buttons as well as check boxes, so the cast to TCheckBox has to
    // match both. A set makes the comparison independent of the order of the children.
    static std::set<int> CheckedIds(TDialog& dialog) {
        std::set<int> checked;
        for (TWindow* child : dialog.Children()) {
            const auto* box = dynamic_cast<TCheckBox*>(child);
            if (box != nullptr && box->GetCheck() == BF_CHECKED)
                checked.insert(static_cast<int>(child->Attr.Id));
        }
        return checked;
    }

    // Presses the keys in the dialog and looks at it before it closes.
    void Run(const TKeysCase& c, int& focus, std::set<int>& checked, int& dialect) {
        // The same steps serve the open file selection and the modal dialogs. The state is read
        // after the last key and while the dialog still exists, since its children cannot be asked
        // once it has closed.
        const auto look = [&](TDialog& dialog) {
            Press(dialog, c.Keys);
            focus = FocusId(dialog);
            checked = CheckedIds(dialog);
            // A dialog without this drop-down leaves dialect at the value the caller gave it.
            if (auto* box = dynamic_cast<TComboBox*>(dialog.ChildWithId(LangDialects)))
                dialect = box->GetSelIndex();
        };
        // The file selection is the client window that Open() has already shown, so it needs
        // neither a command nor a hook.
        if (c.Dialog == SelectDialog) {
            look(*sel);
            return;
        }
        // The other dialogs are modal and are handled inside Command, so the hook has to be in
        // place before it. By the time Command returns, the results are filled in.
        SetModalHook([&](TModalInfo& info) {
            auto* dialog = dynamic_cast<TDialog*>(info.Window);
            ASSERT_NE(dialog, nullptr);
            look(*dialog);
            // Ending the dialog here is what lets Command return.
            info.End(IDCANCEL);
        });
        // Any dialog other than the first two is opened as the file-type dialog, so a table row
        // for a further dialog needs its own command here.
        Command(c.Dialog == LangDialog ? SelLanguage : SelFileTypeDialog);
    }
};

TEST_P(DialogKeyboardTest, KeysReachAndSetEveryControl) {
    const TKeysCase& c = GetParam();
    WriteFixture();
    Open();
    // These starting values remain if the hook is never called or stops at its ASSERT; the
    // comparisons below then see focus 0 and an empty set.
    int focus = 0;
    int dialect = -2;
    std::set<int> checked;
    Run(c, focus, checked, dialect);
    EXPECT_EQ(focus, c.Focus);
    EXPECT_EQ(checked, c.Checked);
    // A row without an expected dialect skips this check, even where the dialog has the drop-down.
    if (c.Dialect != -2) {
        EXPECT_EQ(dialect, c.Dialect);
    }
}

// Makes one separate test of each table row, so a failing row does not stop the others.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeyboardTest, ::testing::ValuesIn(KeysCases));

// Reaching "名前順" with an arrow key sorts as its click does.
TEST_F(SelWinTest, AnArrowOntoASortButtonSortsTheList) {
    WriteFixture();
    Open();
    // The listing starts in order of extension, so the arrow has a neighbouring button to move to
    // and a new order to bring about.
    Focus(SelByExtension);
    QTest::keyClick(TWindowImpl::WidgetOf(*sel->ChildWithId(SelByExtension)), Qt::Key_Right);
    Pump();
    EXPECT_EQ(sel->ByName->GetCheck(), BF_CHECKED);
    // CALC.PAS is first by name, while by extension START.ASM comes before it.
    EXPECT_EQ(sel->Files.File(0).FileName, "CALC.PAS");
}

// After "ｸﾘｯﾌﾟ" the focus stays on it, so Enter copies again.
TEST_F(SelWinTest, EnterOnClipCopiesAgainAndKeepsTheFocusThere) {
    WriteFixture();
    Open();
    Select({"MAIN.C"});
    int copies = 0;
    int focusAfter = 0;
    // One hook serves both levels. Pressing Return on the copy button opens a message box while
    // the call for the results dialog is still running, and the inner call answers it and returns.
    SetModalHook([&](TModalInfo& info) {
        if (info.Kind == TModalKind::MessageBox) {
            // Only boxes with this caption count as copies; other messages are just answered.
            if (info.Caption == "結果出力") ++copies;
            info.Press(IDOK);
            return;
        }
        auto* results = dynamic_cast<TDialog*>(info.Window);
        ASSERT_NE(results, nullptr);
        QWidget* face = TWindowImpl::WidgetOf(*results);
        QTest::keyClick(face->focusWidget(), Qt::Key_Tab); // from "OK" to "ｸﾘｯﾌﾟ"
        // The key goes to whatever has the focus at that moment. Had the first copy moved the
        // focus elsewhere, the second Return would not copy and copies would stay at 1.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(face->focusWidget(), Qt::Key_Return);
            Pump();
        }
        // The focus has to be read before End closes the dialog; focusAfter stays 0 if none of its
        // children holds it.
        for (TWindow* child : results->Children()) {
            if (TWindowImpl::WidgetOf(*child) == face->focusWidget())
                focusAfter = static_cast<int>(child->Attr.Id);
        }
        info.End(IDOK);
    });
    Command(SelCount);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(focusAfter, ExecClipButton);
}

} // namespace
