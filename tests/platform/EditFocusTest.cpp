// An edit field that gets the focus from the dialog has its text selected,
// so what the user types replaces it; a click only places the cursor.

#include "platform/DialogTemplate.h"
#include "platform/ModalHook.h"
#include "platform/TDialog.h"
#include "platform/TEdit.h"

#include "tests/platform/TestWindows.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int Fields = 9503;
constexpr int First = 11;
constexpr int Second = 12;

// First leads the template and is therefore the field the dialog focuses when it opens.
void RegisterFields() {
    RegisterDialogTemplate(Fields, {"欄",
                                    0,
                                    0,
                                    160,
                                    60,
                                    WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    {},
                                    0,
                                    {
                                        EditText(First, 5, 5, 100, 12),
                                        EditText(Second, 5, 20, 100, 12),
                                        DefPushButton("OK", IDOK, 5, 40, 40, 14),
                                    }});
}

struct TFocusCase {
    const char* How;
    // Performs the focus change and is handed the widget of the second field; any other widget is
    // reached through its window.
    std::function<void(QWidget& second)> Act;
    // The texts expected in the two fields after "typed" has been entered.
    std::string First;
    std::string Second;
};

// gtest uses this to describe a failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const TFocusCase& c) {
    return out << c.How;
}

// The key goes to whichever widget has the focus at that moment, so repeated calls walk through
// the dialog as a user would. Some widget must already have the focus.
void KeyToFocus(QWidget& any, Qt::Key key) {
    QTest::keyClick(any.window()->focusWidget(), key);
}

// The fields start as "one" and "two". Where the dialog moved the focus, "typed" replaces the
// whole text; after the click it is added and gives "twotyped".
const TFocusCase FocusCases[] = {
    {"the dialog's first focus", [](QWidget&) {}, "typed", "two"},
    {"Tab", [](QWidget& second) { KeyToFocus(second, Qt::Key_Tab); }, "one", "typed"},
    {"Shift+Tab",
     [](QWidget& second) {
         KeyToFocus(second, Qt::Key_Tab);
         KeyToFocus(second, Qt::Key_Backtab);
     },
     "typed", "two"},
    {"a click",
     [](QWidget& second) {
         // Near the right edge, well past the short text, so the cursor lands behind its last
         // letter.
         QTest::mouseClick(&second, Qt::LeftButton, Qt::NoModifier,
                           QPoint(second.width() - 4, second.height() / 2));
     },
     "one", "twotyped"},
};

class EditFocusTest : public ::testing::TestWithParam<TFocusCase> {
protected:
    static void SetUpTestSuite() { RegisterFields(); }
    void TearDown() override { SetModalHook({}); }
};

TEST_P(EditFocusTest, TypingReplacesTheTextOnlyWhenTheDialogGaveTheFocus) {
    const TFocusCase& c = GetParam();
    TDialog dialog(nullptr, Fields);
    auto* first = new TEdit(&dialog, First, 16);
    auto* second = new TEdit(&dialog, Second, 16);
    // Set before the window exists; the text must carry over when Execute creates it.
    first->SetText("one");
    second->SetText("two");
    SetModalHook([&](TModalInfo& info) {
        QWidget* secondField = TWindowImpl::WidgetOf(*second);
        // A Qt widget has the keyboard focus only while its window is active, so keys sent earlier
        // could miss the field.
        ASSERT_TRUE(WaitFor([&] { return secondField->isActiveWindow(); }));
        Pump();
        c.Act(*secondField);
        Pump();
        // Typing goes to the focused widget and not to a fixed field, so a focus in the wrong
        // place shows up in the results.
        QTest::keyClicks(secondField->window()->focusWidget(), "typed");
        info.End(IDOK);
    });
    dialog.Execute();
    EXPECT_EQ(first->GetText(), c.First);
    EXPECT_EQ(second->GetText(), c.Second);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditFocusTest, ::testing::ValuesIn(FocusCases));

} // namespace
