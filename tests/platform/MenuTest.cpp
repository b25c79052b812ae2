/*
 * Drives a popup menu and accelerator keys without a user and checks which command ids arrive at a
 * window's EvCommand. A recording window keeps the ids it handles and passes the rest to its base.
 * The popup is answered from inside TrackPopupMenu by a modal hook, while the keys are clicked on
 * the widget that has the focus. The hook is state shared by the whole process, so the fixture
 * clears it after each test.
 */
#include "platform/AcceleratorTable.h"
#include "platform/ModalHook.h"
#include "platform/TFrameWindow.h"
#include "platform/TPopupMenu.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

class TCommandWin : public TWindow {
public:
    TCommandWin() : TWindow(nullptr) {}
    // Returning true marks the command as handled. An id outside the two recorded ones, such as
    // 24322 from Shift+Delete, takes the base path and leaves no trace in commands.
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        if (id == 1025 || id == 24353) {
            commands.push_back(id);
            return true;
        }
        return TWindow::EvCommand(id, control, code);
    }
    std::vector<unsigned> commands;
};

class MenuTest : public ::testing::Test {
protected:
    // The hooks capture locals of the test body by reference, so none may stay installed once that
    // body has returned, even through a failed ASSERT.
    void TearDown() override { SetModalHook({}); }
};

TEST_F(MenuTest, PopupMenuCommandReachesItsOwner) {
    TCommandWin owner;
    ASSERT_TRUE(owner.Create());
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, 1024, "MAIN");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 1025, "SUB_1");
    TModalInfo seen;
    SetModalHook([&](TModalInfo& info) {
        seen = info;
        info.Press(1025);
    });
    TPoint point(10, 10);
    owner.ClientToScreen(point);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, owner));
    EXPECT_EQ(owner.commands, std::vector<unsigned>{1025});
    EXPECT_EQ(seen.Kind, TModalKind::PopupMenu);
    // Three entries were appended, but the separator yields no button, so SUB_1 sits at index 1.
    ASSERT_EQ(seen.Buttons.size(), 2u);
    EXPECT_EQ(seen.Buttons[1].Text, "SUB_1");

    // Dismissed without a choice: nothing is sent.
    SetModalHook([](TModalInfo& info) { info.End(0); });
    EXPECT_FALSE(menu.TrackPopupMenu(0, point.x, point.y, 0, owner));
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(MenuTest, AcceleratorKeysSendTheirCommands) {
    RegisterAcceleratorTable(9100, {{VK_F3, FVIRTKEY, 24353},
                                    {VK_DELETE, FVIRTKEY | FSHIFT, 24322},
                                    {VK_INSERT, FVIRTKEY | FCONTROL, 24323}});
    auto* client = new TCommandWin;
    TFrameWindow frame(nullptr, "frame", client);
    frame.Attr.AccelTable = 9100;
    ASSERT_TRUE(frame.Create());
    QWidget* widget = TWindowImpl::WidgetOf(frame);
    // The focus arrives through the event loop; clicking before then would hand keyClick a null
    // widget.
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    // A key whose command no window handles does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(client->commands, std::vector<unsigned>{24353});
    EXPECT_TRUE(frame.IsWindow());
    (void)widget;
}

} // namespace
