// Where the focus is shows in both looks: a dotted rectangle on push
// buttons, check boxes and radio buttons, the highlighted text of a
// drop-down list, and the default frame that moves to the push button with
// the focus.

#include "platform/DialogTemplate.h"
#include "platform/TApplication.h"
#include "platform/TComboBox.h"
#include "platform/TDialog.h"
#include "platform/qt/ModalLoop.h"

#include "tests/platform/TestWindows.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int Marks = 9502;
// Differs from IDOK, so the two push buttons can be told apart by id.
constexpr int Other = 10;
constexpr int Box = 11;
constexpr int Radio = 12;
constexpr int List = 13;
constexpr int Field = 14;

void RegisterMarks() {
    RegisterDialogTemplate(Marks,
                           {"印",
                            0,
                            0,
                            200,
                            100,
                            WS_POPUP | WS_CAPTION | WS_VISIBLE,
                            {},
                            0,
                            {
                                DefPushButton("OK", IDOK, 10, 80, 50, 14),
                                PushButton("ｷｬﾝｾﾙ", Other, 70, 80, 50, 14),
                                AutoCheckBox("階層解析", Box, 10, 10, 80, 12, WS_TABSTOP),
                                AutoRadioButton("名前順", Radio, 10, 26, 80, 12, WS_TABSTOP),
                                ComboBox(List, 100, 10, 80, 50, CBS_DROPDOWNLIST | WS_TABSTOP),
                                EditText(Field, 100, 40, 80, 12),
                            }});
}

// The parameter chooses the look: true for 3D, false for plain.
class FocusMarkTest : public ::testing::TestWithParam<bool> {
protected:
    // The dialog is a member of the fixture, so its constructor runs before SetUp and already
    // needs the template. Registering there would be too late.
    static void SetUpTestSuite() { RegisterMarks(); }
    void SetUp() override {
        // Chosen before Create, so the controls are built with the look under test.
        app.EnableCtl3d(GetParam());
        ASSERT_TRUE(dialog.Create());
        // The combo box has no object of its own in this test; it is reached through the dialog,
        // which has it once it is created.
        for (const char* text : {"68x00", "80x86"})
            Combo().AddString(text);
        // Without a selection the box would show no text to highlight.
        Combo().SetSelIndex(0);
        ActivateWindow(*TWindowImpl::WidgetOf(dialog));
        Pump();
    }
    TComboBox& Combo() { return *dynamic_cast<TComboBox*>(dialog.ChildWithId(List)); }
    QImage Shot(int id) { return ScreenOf(*dialog.ChildWithId(static_cast<unsigned>(id))); }
    // Waits until the focus has really arrived and then lets pending events run, so that a picture
    // taken next shows the repainted control.
    void FocusOn(int id) {
        QWidget* widget = TWindowImpl::WidgetOf(*dialog.ChildWithId(static_cast<unsigned>(id)));
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitFor([&] { return widget->hasFocus(); }));
        Pump();
    }
    // The default frame: black at the button's outer edge in 3D, a second
    // black line inside the plain look's border.
    bool LooksDefault(int id) {
        const QImage image = Shot(id);
        const int x = GetParam() ? 0 : 1;
        // Looks at one pixel at half height on the left side, away from the corners. The mask
        // drops the alpha byte, which leaves 0 for black.
        return (image.pixel(x, image.height() / 2) & 0xFFFFFFu) == 0;
    }

    // Declared before the dialog, so it is constructed first and destroyed last.
    TApplication app{"marks"};
    TDialog dialog{nullptr, Marks};
};

TEST_P(FocusMarkTest, ButtonsShowADottedRectangleOnlyWithTheFocus) {
    for (const int id : {static_cast<int>(IDOK), Other, Box, Radio}) {
        SCOPED_TRACE(id);
        // Moves the focus away first, so each control is seen without its mark and then with it.
        FocusOn(Field);
        EXPECT_FALSE(HasDottedLine(Shot(id)));
        FocusOn(id);
        EXPECT_TRUE(HasDottedLine(Shot(id)));
    }
}

TEST_P(FocusMarkTest, ADropDownListHighlightsItsTextWithTheFocus) {
    // Dark blue behind the text: a good part of the box, or nothing.
    const auto highlighted = [&] {
        const QImage image = Shot(List);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFFu) == 0x000080u ? 1 : 0;
        }
        // True when more than a tenth of the pixels are dark blue; for a picture of 160 x 24 that
        // means more than 384. A few stray pixels do not count as a highlight.
        return count * 10 > image.width() * image.height();
    };
    FocusOn(Field);
    EXPECT_FALSE(highlighted());
    FocusOn(List);
    EXPECT_TRUE(highlighted());
}

TEST_P(FocusMarkTest, TheDefaultFrameGoesToThePushButtonWithTheFocus) {
    // An edit field is no push button, so the frame stays with the template's default button.
    FocusOn(Field);
    EXPECT_TRUE(LooksDefault(IDOK));
    EXPECT_FALSE(LooksDefault(Other));
    FocusOn(Other);
    EXPECT_FALSE(LooksDefault(IDOK));
    EXPECT_TRUE(LooksDefault(Other));
    // A check box does not take the frame either; it returns from the other button to OK.
    FocusOn(Box);
    EXPECT_TRUE(LooksDefault(IDOK));
    EXPECT_FALSE(LooksDefault(Other));
}

INSTANTIATE_TEST_SUITE_P(Looks, FocusMarkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Readable names for the two runs in place of the index numbers gtest
                             // would use.
                             return std::string(info.param ? "ThreeD" : "Plain");
                         });

} // namespace
