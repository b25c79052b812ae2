/*
 * Checks the exchange between a dialog's controls and a plain record: the record fills the
 * controls when the dialog opens, and the controls are written back when OK is accepted.
 * RunWithChanges plays the user from inside the modal hook, storing what it sees in fixture
 * fields, and the tests then compare those fields and the record. The exchange matches controls to
 * record fields by position, so the record, the dialog's members and their construction have to
 * stay in the same order.
 */
#include "platform/DialogTemplate.h"
#include "platform/ModalHook.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TDialog.h"
#include "platform/TEdit.h"
#include "platform/TRadioButton.h"

#include "tests/platform/TestWindows.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int Options = 9301;

// Fields in the order the dialog constructs its controls.
struct TOptionsXfer {
    // Check boxes and radio buttons take one 16-bit field each, 0 for unchecked and 1 for checked.
    std::uint16_t Asm;
    std::uint16_t Auto;
    std::uint16_t Brace;
    TComboBoxData Dialects;
    std::uint16_t Pascal;
    // The edit field is given this size as its limit, so the text and its terminating zero must
    // fit in 16 bytes.
    char Name[16];
};

class TOptionsDlg : public TDialog {
public:
    TOptionsDlg(TWindow* parent, TOptionsXfer& xfer)
        : TDialog(parent, Options), Asm(new TRadioButton(this, 101)),
          Auto(new TRadioButton(this, 107)), Brace(new TCheckBox(this, 108)),
          Dialects(new TComboBox(this, 112)), Pascal(new TRadioButton(this, 114)),
          Name(new TEdit(this, 120, sizeof xfer.Name)) {
        // The dialog works on the caller's record through this address, so the record has to
        // outlive it.
        SetTransferBuffer(&xfer);
    }
    bool CanClose() override { return MayClose; }
    bool MayClose = true;
    // C++ initialises members in the order of declaration, whatever the constructor's list says.
    // Moving one of these pointers would change the order in which the controls are created and
    // shift the exchange against the record. The template's order does not matter: there 120 comes
    // before 114, here Name comes last.
    TRadioButton* Asm;
    TRadioButton* Auto;
    TCheckBox* Brace;
    TComboBox* Dialects;
    TRadioButton* Pascal;
    TEdit* Name;
};

TOptionsXfer StartState() {
    // The braces zero every field, so Asm, Brace and Pascal start unchecked.
    TOptionsXfer xfer{};
    xfer.Auto = 1;
    xfer.Dialects.AddString("68x00");
    // The second argument selects this string, giving selection index 1.
    xfer.Dialects.AddString("80x86", true);
    xfer.Dialects.AddString("H8");
    std::strcpy(xfer.Name, "abc");
    return xfer;
}

class DialogTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Radio button 114 stands apart from 101 and 107, with a check box, a combo box and an
        // edit field between them, and must still be exclusive with them.
        RegisterDialogTemplate(
            Options, {"言語選択",
                      0,
                      0,
                      300,
                      97,
                      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                      {},
                      0,
                      {
                          PushButton("了解", IDOK, 194, 78, 46, 14),
                          GroupBox("言語選択", 104, 7, 9, 88, 63),
                          AutoRadioButton("アセンブリ言語", 101, 18, 18, 68, 12),
                          AutoRadioButton("拡張子自動判別", 107, 18, 57, 69, 12),
                          PushButton("ｷｬﾝｾﾙ", IDCANCEL, 246, 78, 45, 14),
                          AutoCheckBox("'{','}' のみの行は別カウント", 108, 107, 31, 180, 12),
                          ComboBox(112, 100, 80, 86, 55, CBS_DROPDOWNLIST | WS_TABSTOP),
                          EditText(120, 107, 50, 80, 12),
                          AutoRadioButton("パスカル言語", 114, 18, 47, 69, 12),
                      }});
        ASSERT_TRUE(owner.Create());
    }
    void TearDown() override { SetModalHook({}); }

    // Runs the dialog; the user checks Pascal and the brace option, types
    // "xyz" and ends with the button given (after an OK that the dialog
    // refuses, when asked).
    int RunWithChanges(TOptionsXfer& xfer, int endButton, bool refusedOkFirst = false) {
        TOptionsDlg dialog(&owner, xfer);
        // The hook runs inside Execute, while the dialog and the arguments it captures by
        // reference are still alive.
        SetModalHook([&](TModalInfo& info) {
            // Read before any input, so these values can come only from the record.
            seenAuto = dialog.Auto->GetCheck();
            seenDialects = dialog.Dialects->GetCount();
            seenDialect = dialog.Dialects->GetText();
            seenName = dialog.Name->GetText();
            QTest::mouseClick(TWindowImpl::WidgetOf(*dialog.Pascal), Qt::LeftButton);
            QTest::mouseClick(TWindowImpl::WidgetOf(*dialog.Brace), Qt::LeftButton);
            // The text goes in after "abc", giving "abcxyz", which takes 7 of the 16 bytes with
            // its terminating zero.
            QTest::keyClicks(TWindowImpl::WidgetOf(*dialog.Name), "xyz");
            afterClickAuto = dialog.Auto->GetCheck();
            if (refusedOkFirst) {
                // The refusal covers just this one OK; permission is given back before the final
                // button is pressed.
                dialog.MayClose = false;
                info.Press(IDOK);
                openAfterRefusedOk = dialog.IsWindow();
                dialog.MayClose = true;
            }
            info.Press(endButton);
        });
        return dialog.Execute();
    }

    TWindow owner{nullptr};
    // The starting values here are the opposite of what the tests expect, so a hook that never ran
    // makes them fail.
    unsigned seenAuto = 0;
    unsigned afterClickAuto = 1;
    int seenDialects = 0;
    std::string seenDialect;
    std::string seenName;
    bool openAfterRefusedOk = false;
};

TEST_F(DialogTransferTest, SetUpFillsTheControlsAndOkReadsThemBack) {
    TOptionsXfer xfer = StartState();
    EXPECT_EQ(RunWithChanges(xfer, IDOK), IDOK);
    EXPECT_EQ(seenAuto, BF_CHECKED);
    EXPECT_EQ(seenDialects, 3);
    EXPECT_EQ(seenDialect, "80x86");
    EXPECT_EQ(seenName, "abc");
    // The radio buttons of the template form one exclusive group.
    EXPECT_EQ(afterClickAuto, BF_UNCHECKED);
    EXPECT_EQ(xfer.Asm, 0);
    EXPECT_EQ(xfer.Auto, 0);
    EXPECT_EQ(xfer.Pascal, 1);
    EXPECT_EQ(xfer.Brace, 1);
    EXPECT_EQ(xfer.Dialects.GetSelIndex(), 1);
    // Still three: reading back must not add the strings a second time.
    EXPECT_EQ(xfer.Dialects.GetStrings().size(), 3u);
    EXPECT_STREQ(xfer.Name, "abcxyz");
}

TEST_F(DialogTransferTest, AnyOtherEndLeavesTheRecordAsItWas) {
    TOptionsXfer xfer = StartState();
    EXPECT_EQ(RunWithChanges(xfer, IDCANCEL), IDCANCEL);
    // Proves that the controls did change, so the untouched record below is not just the result of
    // clicks that missed.
    EXPECT_EQ(afterClickAuto, BF_UNCHECKED);
    EXPECT_EQ(xfer.Auto, 1);
    EXPECT_EQ(xfer.Pascal, 0);
    EXPECT_EQ(xfer.Brace, 0);
    EXPECT_STREQ(xfer.Name, "abc");
}

TEST_F(DialogTransferTest, AnOkTheDialogRefusesLeavesTheRecordAsItWas) {
    TOptionsXfer xfer = StartState();
    // The first OK is refused and Cancel ends the dialog. A transfer made before asking CanClose
    // would already have changed the record.
    EXPECT_EQ(RunWithChanges(xfer, IDCANCEL, true), IDCANCEL);
    EXPECT_TRUE(openAfterRefusedOk);
    EXPECT_EQ(xfer.Auto, 1);
    EXPECT_EQ(xfer.Pascal, 0);
    EXPECT_EQ(xfer.Brace, 0);
    EXPECT_STREQ(xfer.Name, "abc");
}

} // namespace
