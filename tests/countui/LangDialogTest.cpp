/*
 * Runs the language dialog against a TlangXfer record and the DialectIndex of a TExecParam, and
 * checks what goes in and what comes back. Run takes a snapshot of the controls into seen before
 * the test acts, so seen shows what the record put there and never the user's changes. Agreeing
 * must write the changes to both objects; cancelling must leave both as they were. The tests reach
 * the controls through real mouse and key events where the way of input matters.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "count/ui/Tlang.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TRadioButton.h"
#include "platform/qt/WindowImpl.h"
#include "resources/LangDialog.h"

#include "CountUiFixture.h"

namespace {

// The record as the file selection makes it at start, with the dialect names
// of the settings.
TlangXfer StartState(const char* second = "80x86") {
    // The three names take the indices 0 to 2, which is the valid range for DialectIndex in these
    // tests.
    TlangXfer state;
    state.Dialects.AddString("68x00");
    state.Dialects.AddString(second);
    state.Dialects.AddString("H8");
    return state;
}

// The start values differ from what a run is expected to leave: Dialect is -2 because -1 already
// means no selection.
struct TSeen {
    std::vector<unsigned> Languages; // 101, 102, 103, 114, 107
    unsigned Struct = 0;
    bool StructEnabled = true;
    unsigned Brace = 0;
    std::vector<std::string> Dialects;
    int Dialect = -2;
    std::string DialectText;
};

class LangDialogTest : public TCountUiTest {
protected:
    // Runs the dialog; the user does act(dialog) and then ends it with end.
    int Run(TlangXfer& state, TExecParam& param, const std::function<void(Tlang&)>& act,
            const std::function<void(Tlang&)>& end) {
        Tlang dialog(&owner, LangDialog, state, param);
        // The controls are read first, then act changes them, and end closes the dialog. Putting
        // act first would mix the user's changes into the snapshot.
        SetModalHook([&](TModalInfo& info) {
            caption = info.Caption;
            seen.Languages = {dialog.Asm->GetCheck(), dialog.Basic->GetCheck(),
                              dialog.Cpp->GetCheck(), dialog.Pascal->GetCheck(),
                              dialog.ByExtension->GetCheck()};
            seen.Struct = dialog.StructOption->GetCheck();
            seen.StructEnabled = dialog.StructOption->IsWindowEnabled();
            seen.Brace = dialog.BraceOption->GetCheck();
            // The fixture's seen is reused when a test runs the dialog again, and the names would
            // pile up without this.
            seen.Dialects.clear();
            for (int i = 0; i < dialog.Dialects->GetCount(); ++i)
                seen.Dialects.push_back(dialog.Dialects->GetString(i));
            seen.Dialect = dialog.Dialects->GetSelIndex();
            seen.DialectText = dialog.Dialects->GetText();
            act(dialog);
            end(dialog);
        });
        return dialog.Execute();
    }

    // A real mouse event, which a disabled control ignores. Setting the check through the
    // control's own methods would not show that.
    static void Click(TWindow& control) {
        QTest::mouseClick(TWindowImpl::WidgetOf(control), Qt::LeftButton);
    }
    // Finds a control by its id in the dialog's template. The result is dereferenced unchecked, so
    // the id has to exist there.
    static TControl& Button(Tlang& dialog, int id) {
        return *dialog.ControlOf(*dialog.Template().Find(id));
    }
    static void Key(TDialog& dialog, Qt::Key key) {
        QTest::keyClick(TWindowImpl::WidgetOf(dialog), key);
    }

    // The user's changes of most of the cases: Pascal, the brace option and
    // the third dialect.
    static void Change(Tlang& dialog) {
        Click(*dialog.Pascal);
        Click(*dialog.BraceOption);
        Click(*dialog.StructOption); // disabled: nothing happens
        dialog.Dialects->SetSelIndex(2);
    }

    TSeen seen;
    std::string caption;
};

TEST_F(LangDialogTest, TheFirstOpeningShowsTheStartState) {
    TlangXfer state = StartState();
    state.DataAreaOption = 1;
    state.StructOption = 1;
    TExecParam param;
    param.DialectIndex = 1;
    // The snapshot does not hold this option, so the callback reads it.
    unsigned dataArea = 0;
    Run(
        state, param, [&](Tlang& dialog) { dataArea = dialog.DataAreaOption->GetCheck(); },
        [](Tlang& dialog) { dialog.SendMessage(WM_COMMAND, LangCancel); });
    EXPECT_EQ(caption, "言語選択");
    EXPECT_EQ(seen.Languages, (std::vector<unsigned>{0, 0, 0, 0, 1}));
    EXPECT_EQ(dataArea, 1u);
    EXPECT_EQ(seen.Struct, 1u);
    // The stored check mark is shown even though the box cannot be clicked while the choice is by
    // extension.
    EXPECT_FALSE(seen.StructEnabled);
    EXPECT_EQ(seen.Dialects, (std::vector<std::string>{"68x00", "80x86", "H8"}));
    EXPECT_EQ(seen.Dialect, 1);
    EXPECT_EQ(seen.DialectText, "80x86");
}

TEST_F(LangDialogTest, ADialectIndexOutsideTheListSelectsNothing) {
    // The valid indices are 0 to 2, so 3 is the first one past the end, while -1 is already the
    // value for no selection.
    for (int16_t index : {-1, 3, 99}) {
        SCOPED_TRACE(index);
        TlangXfer state = StartState();
        TExecParam param;
        param.DialectIndex = index;
        Run(
            state, param, [](Tlang&) {}, [](Tlang& dialog) { Key(dialog, Qt::Key_Return); });
        EXPECT_EQ(seen.Dialect, -1);
        // Taken back as it stands: no selection.
        EXPECT_EQ(param.DialectIndex, -1);
    }
}

TEST_F(LangDialogTest, AgreeByButtonOrEnterTakesEverything) {
    const std::vector<std::pair<const char*, std::function<void(Tlang&)>>> ends{
        {"button", [](Tlang& dialog) { Click(Button(dialog, LangAgree)); }},
        {"command", [](Tlang& dialog) { dialog.SendMessage(WM_COMMAND, LangAgree); }},
        {"Enter",
         [](Tlang& dialog) {
             // The focus is put on a check box so that Enter has to agree from there too, not just
             // from the button.
             TWindowImpl::WidgetOf(*dialog.BraceOption)->setFocus();
             Key(dialog, Qt::Key_Return);
         }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        // A fresh record for each way of agreeing, so that one round's changes cannot make the
        // next one pass.
        TlangXfer state = StartState();
        TExecParam param;
        param.DialectIndex = 0;
        // The dialog's result is 0 for agreeing and 1 for cancelling.
        EXPECT_EQ(Run(state, param, Change, end), 0);
        EXPECT_EQ(state.Pascal, 1);
        // The record starts with ByExtension set; choosing Pascal has to clear it. The sum below
        // is 0 only if the other languages are off as well.
        EXPECT_EQ(state.ByExtension, 0);
        EXPECT_EQ(state.Asm + state.Basic + state.Cpp, 0);
        EXPECT_EQ(state.BraceOption, 1);
        // Change clicked this box while it was disabled, so the click must leave no trace in the
        // record.
        EXPECT_EQ(state.StructOption, 0);
        EXPECT_EQ(state.Dialects.GetSelIndex(), 2);
        EXPECT_EQ(param.DialectIndex, 2);
    }
}

TEST_F(LangDialogTest, CancelEscapeAndCloseLeaveEverythingAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(Tlang&)>>> ends{
        {"button", [](Tlang& dialog) { Click(Button(dialog, LangCancel)); }},
        {"Escape", [](Tlang& dialog) { Key(dialog, Qt::Key_Escape); }},
        {"Close", [](Tlang& dialog) { dialog.SendMessage(WM_CLOSE); }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        TlangXfer state = StartState();
        TExecParam param;
        param.DialectIndex = 0;
        EXPECT_EQ(Run(state, param, Change, end), 1);
        EXPECT_EQ(state.ByExtension, 1);
        EXPECT_EQ(state.Pascal, 0);
        EXPECT_EQ(state.BraceOption, 0);
        EXPECT_EQ(param.DialectIndex, 0);
        // The next opening shows the old state.
        Run(
            state, param, [](Tlang&) {},
            [](Tlang& dialog) { dialog.SendMessage(WM_COMMAND, LangCancel); });
        EXPECT_EQ(seen.Languages, (std::vector<unsigned>{0, 0, 0, 0, 1}));
        EXPECT_EQ(seen.Brace, 0u);
        EXPECT_EQ(seen.Dialect, 0);
    }
}

// The index and not the name identifies a dialect: with i386 in the second place, selecting that
// place still gives 1, and the record gives back the new name.
TEST_F(LangDialogTest, ARenamedDialectStillPicksItsPlace) {
    TlangXfer state = StartState("i386");
    TExecParam param;
    param.DialectIndex = 0;
    Run(
        state, param, [](Tlang& dialog) { dialog.Dialects->SetSelIndex(1); },
        [](Tlang& dialog) { dialog.SendMessage(WM_COMMAND, LangAgree); });
    EXPECT_EQ(seen.Dialects[1], "i386");
    EXPECT_EQ(param.DialectIndex, 1);
    EXPECT_EQ(state.Dialects.GetSelString(), "i386");
}

} // namespace
