/*
 * Builds one sample layout, registers it under several ids and checks the dialogs made from it:
 * pixel geometry, stacking order, use as a frame's client, and the program stops on wrong ids.
 * Registration has to come before the dialog's constructor, and control objects are bound by id
 * between that constructor and Create. The expected positions are worked out from the font's
 * measures and compared with the geometry of the real Qt widgets.
 */
#include "platform/DialogTemplate.h"
#include "platform/TCheckBox.h"
#include "platform/TDialog.h"
#include "platform/TFrameWindow.h"
#include "platform/TListBox.h"
#include "platform/TStatic.h"

#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t PopupStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// An empty face with height 0 asks for the default font; the tests expect it to measure 8 by 16
// pixels, so that one dialog unit is 2 pixels both ways.
TDialogTemplate Layout(std::string face, int height) {
    return {"配置",
            0,
            0,
            240,
            169,
            PopupStyle,
            std::move(face),
            height,
            {
                DefPushButton("OK", 1, 189, 150, 50, 14),
                GroupBox("言語選択", 104, 7, 9, 88, 63),
                AutoRadioButton("アセンブリ言語", 101, 18, 18, 68, 12),
                ListBox(201, 100, 80, 130, 50, LBS_NOTIFY | WS_VSCROLL | WS_BORDER),
                LText("番号", 400, 4, 6, 233, 8),
                BlackFrame(-1, 3, 133, 56, 13),
            }};
}

QRect GeometryOf(TWindow& window) {
    return TWindowImpl::WidgetOf(window)->geometry();
}

// Dialog units follow the dialog font: x * average width / 4, y * height / 8,
// rounded.
TEST(DialogLayoutTest, ControlsSitAtTheirDialogUnitsInPixelsOfTheFont) {
    struct TCase {
        int ResId;
        int FontHeight;
        int AveWidth;
    };
    // A fresh id for each font keeps the three registered templates apart.
    for (const TCase& c : {TCase{9101, 0, 8}, TCase{9102, 20, 10}, TCase{9103, 12, 6}}) {
        SCOPED_TRACE(c.FontHeight);
        RegisterDialogTemplate(c.ResId, Layout(c.FontHeight != 0 ? "IPAGothic" : "", c.FontHeight));
        const int height = c.FontHeight != 0 ? c.FontHeight : 16;
        // Adding half the divisor rounds to the nearest pixel. With an average width of 10, 189
        // units give (1890 + 2) / 4 = 473, where plain division would give 472.
        auto px = [&](int units) { return (units * c.AveWidth + 2) / 4; };
        auto py = [&](int units) { return (units * height + 4) / 8; };

        TWindow owner(nullptr);
        ASSERT_TRUE(owner.Create());
        TDialog dialog(&owner, c.ResId);
        TStatic header(&dialog, 400, 255);
        TListBox list(&dialog, 201);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetClientRect(), TRect(0, 0, px(240), py(169)));
        // Sizes are the difference of two rounded edges, not a rounded width. With the 12-pixel
        // font the OK button runs from px(189) = 284 to px(239) = 359 and is therefore 75 wide.
        EXPECT_EQ(GeometryOf(header), QRect(px(4), py(6), px(237) - px(4), py(14) - py(6)));
        EXPECT_EQ(GeometryOf(list), QRect(px(100), py(80), px(230) - px(100), py(130) - py(80)));
        // Entries without an object of the program get their window too.
        const TControl* ok = dialog.ControlOf(*dialog.Template().Find(IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(GeometryOf(const_cast<TControl&>(*ok)),
                  QRect(px(189), py(150), px(239) - px(189), py(164) - py(150)));
        dialog.Destroy();
    }
}

TEST(DialogLayoutTest, OutlinesLieBeneathTheControlsTheySurround) {
    RegisterDialogTemplate(9104, Layout("", 0));
    TDialog dialog(nullptr, 9104);
    ASSERT_TRUE(dialog.Create());
    const TControlTemplate& group = *dialog.Template().Find(104);
    const TControlTemplate& radio = *dialog.Template().Find(101);
    QWidget* groupWidget = TWindowImpl::WidgetOf(*dialog.ControlOf(group));
    QWidget* radioWidget = TWindowImpl::WidgetOf(*dialog.ControlOf(radio));
    QWidget* face = TWindowImpl::WidgetOf(dialog);
    // In the default font the radio button covers 36,36 to 171,59, so this point is near 103,47
    // and also lies inside the group box. childAt returns the topmost child, which must be the
    // radio button or clicks would land on the outline.
    const QPoint inside = radioWidget->geometry().center();
    EXPECT_EQ(face->childAt(inside), radioWidget);
    EXPECT_TRUE(groupWidget->geometry().contains(inside));
}

TEST(DialogLayoutTest, AsAFramesClientTheDialogHasNoCaptionOfItsOwn) {
    RegisterDialogTemplate(9105, Layout("", 0));
    auto* dialog = new TDialog(nullptr, 9105);
    TFrameWindow frame(nullptr, "枠", dialog, true);
    // The style has to change before Create, which builds the window from it.
    frame.Attr.Style &= ~WS_THICKFRAME;
    ASSERT_TRUE(frame.Create());
    Pump();
    QWidget* widget = TWindowImpl::WidgetOf(*dialog);
    EXPECT_FALSE(widget->isWindow());
    EXPECT_EQ(widget->window(), TWindowImpl::WidgetOf(frame));
    // 240 x 169 units at 2 pixels each; the frame's client area must come out at exactly the
    // dialog's size.
    EXPECT_EQ(dialog->GetClientRect(), TRect(0, 0, 480, 338));
    EXPECT_EQ(frame.GetClientRect().Size(), TSize(480, 338));
}

using DialogLayoutDeathTest = ::testing::Test;

TEST(DialogLayoutDeathTest, BindingAnIdTheTemplateLacksStopsTheProgram) {
    // In this style the child process runs the test again from its start, so the registration
    // below happens there too. Each dialog is built inside its death statement because nothing
    // done in the child reaches the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RegisterDialogTemplate(9106, Layout("", 0));
    EXPECT_DEATH(
        {
            TDialog dialog(nullptr, 9106);
            TListBox list(&dialog, 777);
        },
        "no such control");
    EXPECT_DEATH(
        {
            TDialog dialog(nullptr, 9106);
            TListBox list(&dialog, 201);
            TListBox again(&dialog, 201);
        },
        "bound twice");
    // The constructor alone must stop the program; Create is not needed to notice the unknown id.
    EXPECT_DEATH({ TDialog dialog(nullptr, 9999); }, "no such dialog template");
}

} // namespace
