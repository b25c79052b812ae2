/*
 * Checks how dialog controls answer clicks, keys and calls from the program. RegisterControls
 * describes the dialog once per suite, TControlsDlg attaches an object to each control except the
 * OK button and logs the notices it gets, and the fixture creates a new dialog for each test. The
 * tests then compare the controls' state with that log. The look test stands outside the fixture,
 * so it registers the template itself.
 */
#include "platform/DialogTemplate.h"
#include "platform/Look.h"
#include "platform/TApplication.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TDialog.h"
#include "platform/TEdit.h"
#include "platform/TRadioButton.h"
#include "platform/TStatic.h"

#include "tests/platform/TestWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int Controls = 9501;

class TControlsDlg : public TDialog {
public:
    // The ids must match those in RegisterControls. The 8 given to Path and Field is a text limit
    // in bytes, with the ending zero included.
    explicit TControlsDlg(TWindow* parent)
        : TDialog(parent, Controls), A1(new TRadioButton(this, 11)), A2(new TRadioButton(this, 12)),
          B1(new TRadioButton(this, 21)), B2(new TRadioButton(this, 22)),
          Manual(new TRadioButton(this, 23)), Auto(new TCheckBox(this, 31)),
          Plain(new TCheckBox(this, 32)), Disabled(new TCheckBox(this, 33)),
          Path(new TStatic(this, 41, 8)), Field(new TEdit(this, 51, 8)),
          Drives(new TComboBox(this, 61)) {}
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        // Packs id and code into one number, so a click (code 0) on control 31 gives 3100; this
        // works for codes below 100. Commands that come without a control are not logged.
        if (control != nullptr) notices.push_back(id * 100 + code);
        // Read at the moment of closing, since a later look would not show whether the selection
        // was already new.
        if (id == 61 && code == CBN_CLOSEUP) selectionAtCloseUp = Drives->GetSelIndex();
        return TDialog::EvCommand(id, control, code);
    }
    TRadioButton *A1, *A2, *B1, *B2, *Manual;
    TCheckBox *Auto, *Plain, *Disabled;
    TStatic* Path;
    TEdit* Field;
    TComboBox* Drives;
    std::vector<unsigned> notices;
    // -1 already means no selection, so -2 stands for a list that has not closed yet.
    int selectionAtCloseUp = -2;
};

// A control with WS_GROUP starts a group that runs up to the next one: 11 and 12, then 21, 22 and
// 23. Button 23 is not automatic but sits in the second group, so a click on it could disturb 22
// if it were handled as the others are.
void RegisterControls() {
    RegisterDialogTemplate(Controls,
                           {"部品",
                            0,
                            0,
                            200,
                            140,
                            WS_POPUP | WS_CAPTION | WS_VISIBLE,
                            {},
                            0,
                            {
                                AutoRadioButton("A1", 11, 5, 5, 40, 12, WS_GROUP),
                                AutoRadioButton("A2", 12, 5, 18, 40, 12),
                                AutoRadioButton("B1", 21, 50, 5, 40, 12, WS_GROUP),
                                AutoRadioButton("B2", 22, 50, 18, 40, 12),
                                RadioButton("手動", 23, 50, 31, 40, 12),
                                AutoCheckBox("自動", 31, 100, 5, 60, 12, WS_GROUP),
                                CheckBox("手動", 32, 100, 18, 60, 12),
                                AutoCheckBox("階層解析を行なう", 33, 100, 31, 90, 12, WS_DISABLED),
                                LText("", 41, 5, 50, 100, 9, SS_NOPREFIX),
                                EditText(51, 5, 62, 100, 12),
                                ComboBox(61, 5, 80, 80, 50, CBS_DROPDOWNLIST | WS_TABSTOP),
                                PushButton("OK", IDOK, 120, 110, 40, 14),
                            }});
}

class ControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterControls(); }
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        Pump();
    }
    // QTest clicks the centre by default, which in a wide control may lie beyond the text; this
    // point stays near the left edge.
    void Click(TWindow& control) {
        QTest::mouseClick(TWindowImpl::WidgetOf(control), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 8));
    }
    TControlsDlg dialog{nullptr};
};

TEST_F(ControlTest, AutoRadioButtonsAreExclusiveWithinTheirGroupOnly) {
    Click(*dialog.A1);
    Click(*dialog.B2);
    // Checking A2 has to clear A1 and leave B2, which is in the other group, alone.
    Click(*dialog.A2);
    Click(*dialog.A2); // a checked radio button stays checked
    EXPECT_EQ(dialog.A1->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.A2->GetCheck(), BF_CHECKED);
    EXPECT_EQ(dialog.B2->GetCheck(), BF_CHECKED);
    // A plain radio button only tells its dialog.
    Click(*dialog.Manual);
    EXPECT_EQ(dialog.Manual->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.B2->GetCheck(), BF_CHECKED);
    // Code 0 is BN_CLICKED, so the last notice is 2300.
    EXPECT_EQ(dialog.notices.back(), 23u * 100 + 0);
}

TEST_F(ControlTest, CheckBoxesCheckThemselvesOnlyWhenAutoAndEnabled) {
    Click(*dialog.Auto);
    Click(*dialog.Plain);
    Click(*dialog.Disabled);
    EXPECT_EQ(dialog.Auto->GetCheck(), BF_CHECKED);
    EXPECT_EQ(dialog.Plain->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.Disabled->GetCheck(), BF_UNCHECKED);
    EXPECT_FALSE(dialog.Disabled->IsWindowEnabled());
    // The plain box reports its click though it does not check itself; the disabled one reports
    // nothing.
    EXPECT_EQ(dialog.notices, (std::vector<unsigned>{3100, 3200}));
    // A plain box is checked by the program, and the Qt widget has to follow.
    dialog.Plain->Check();
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(TWindowImpl::WidgetOf(*dialog.Plain))->isChecked());
}

TEST_F(ControlTest, TextLimitsCountBytesAndNeverCutACharacter) {
    // Limits of 8 leave 7 bytes: "ab" and one three-byte character.
    dialog.Path->SetText("abｶﾀｶﾅ");
    // 2 + 3 = 5 bytes; another character of three bytes would make 8, one too many.
    EXPECT_EQ(dialog.Path->GetText(), "abｶ");
    dialog.Path->SetWindowText("a&b");
    EXPECT_EQ(dialog.Path->GetText(), "a&b");
    dialog.Field->SetText("漢字漢字");
    EXPECT_EQ(dialog.Field->GetText(), "漢字");
    QWidget* field = TWindowImpl::WidgetOf(*dialog.Field);
    QTest::keyClicks(field, "xyz");
    // The two characters take 6 bytes, so one byte is left: x fits, y and z are refused.
    EXPECT_EQ(dialog.Field->GetText(), "漢字x");
    char buffer[4];
    // Four bytes hold one three-byte character and the ending zero. The result counts the bytes
    // copied without that zero.
    EXPECT_EQ(dialog.Field->GetText(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "漢");
}

TEST_F(ControlTest, ACharacterLimitCountsCharactersWithinTheByteLimit) {
    dialog.Field->LimitChars(3);
    struct Case {
        const char* set;
        const char* kept;
    };
    // The byte limit of 8 still leaves at most 7 bytes.
    const Case cases[] = {
        {"abcdef", "abc"}, {"漢字", "漢字"}, {"漢字漢字", "漢字"}, {"aｶ漢字", "aｶ漢"}};
    // Whichever limit is reached first wins. "漢字漢字" stops after two characters, since a third
    // would need 9 bytes, while "aｶ漢" meets both limits at once with three characters in 1 + 3 + 3
    // = 7 bytes.
    for (const Case& c : cases) {
        dialog.Field->SetText(c.set);
        EXPECT_EQ(dialog.Field->GetText(), c.kept) << c.set;
    }
    dialog.Field->SetText("ab");
    QTest::keyClicks(TWindowImpl::WidgetOf(*dialog.Field), "xyz");
    EXPECT_EQ(dialog.Field->GetText(), "abx");
}

TEST_F(ControlTest, ControlTextIsTheSameThroughAPlainWindowPointer) {
    // Called through the base class, SetWindowText must apply the same limits as the controls' own
    // SetText.
    TWindow* path = dialog.Path;
    TWindow* field = dialog.Field;
    path->SetWindowText("abｶﾀｶﾅ");
    field->SetWindowText("漢字漢字");
    EXPECT_EQ(dialog.Path->GetText(), "abｶ");
    EXPECT_EQ(field->GetWindowText(), "漢字");
    // Looks into the Qt widget as well: a cut made only on reading would leave the long text on
    // the screen.
    EXPECT_EQ(qobject_cast<QLineEdit*>(TWindowImpl::WidgetOf(*dialog.Field))->text().toStdString(),
              "漢字");
}

TEST_F(ControlTest, ADropDownListHasItsNewSelectionWhenItClosesUp) {
    for (const char* drive : {"[-/-]", "[-~-]"})
        dialog.Drives->AddString(drive);
    // Starts on the first entry so that picking the second is a real change. This call must send
    // no notice, as the list of notices below begins with the focus.
    dialog.Drives->SetSelIndex(0);
    auto* box = qobject_cast<QComboBox*>(TWindowImpl::WidgetOf(*dialog.Drives));
    box->setFocus();
    WaitFor([&] { return box->hasFocus(); });
    box->showPopup();
    // The place of a row can be asked for only once the list is on the screen.
    WaitFor([&] { return box->view()->isVisible(); });
    QAbstractItemView* view = box->view();
    const QRect second = view->visualRect(box->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    WaitFor([&] { return dialog.selectionAtCloseUp != -2; });
    EXPECT_EQ(dialog.selectionAtCloseUp, 1);
    EXPECT_EQ(dialog.Drives->GetText(), "[-~-]");
    // Moving the focus away brings the last expected notice, CBN_KILLFOCUS.
    dialog.Field->SetFocus();
    WaitFor([&] { return TWindowImpl::WidgetOf(*dialog.Field)->hasFocus(); });
    // Undoes the packing of EvCommand: 61 is the combo box and the remainder is the code, so
    // notices from the edit field drop out.
    std::vector<unsigned> combo;
    for (unsigned notice : dialog.notices)
        if (notice / 100 == 61) combo.push_back(notice % 100);
    // CBN_SELCHANGE has to come before CBN_CLOSEUP, so that a handler of the latter can read the
    // new selection.
    EXPECT_EQ(combo, (std::vector<unsigned>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP,
                                            CBN_KILLFOCUS}));
    // A selection outside the list leaves none.
    dialog.Drives->SetSelIndex(5);
    // The list has entries 0 and 1, so 5 clears the selection and does not keep the old 1.
    EXPECT_EQ(dialog.Drives->GetSelIndex(), -1);
}

TEST(ControlLookTest, TheThreeDimensionalLookIsGreyAndThePlainLookWhite) {
    RegisterControls();
    TApplication app("look");
    QImage shots[2];
    for (bool threeD : {true, false}) {
        // Switched before the dialog is built, so that each picture shows one look throughout.
        app.EnableCtl3d(threeD);
        TDialog dialog(nullptr, Controls);
        ASSERT_TRUE(dialog.Create());
        Pump();
        EXPECT_EQ(DialogFaceColor(), threeD ? TColor::LtGray : TColor::White);
        shots[threeD ? 1 : 0] = ScreenOf(dialog);
    }
    // The mask removes the alpha byte. The point must stay clear of the controls, as the bare face
    // of the dialog is what is compared.
    EXPECT_EQ(shots[1].pixel(395, 270) & 0xFFFFFFu, 0xC0C0C0u);
    EXPECT_EQ(shots[0].pixel(395, 270) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NE(shots[0], shots[1]);
}

} // namespace
