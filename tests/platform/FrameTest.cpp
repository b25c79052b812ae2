/*
 * Checks how a frame window and the client inside it share size, commands, stored geometry and
 * lifetime, and how owned top-level windows hang on their owner. The tests create real windows,
 * act on them through the window classes or the Qt widgets beneath, let the event loop run with
 * Pump or WaitFor, and compare both sides. The tracked client and frame report deletions and
 * Destroy calls into variables held by the test, because the window objects may be gone when the
 * results are read.
 */
#include "platform/DialogTemplate.h"
#include "platform/MenuTemplate.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDialog.h"
#include "platform/TFrameWindow.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <array>

namespace {

// A client that answers two commands: 401 destroys its own window, 102 counts up finds. The flag
// pointer may be null when a test does not follow the deletion; otherwise the flag has to outlive
// the window, since the destructor writes to it.
class TTrackedWin : public TWindow {
public:
    explicit TTrackedWin(bool* deleted = nullptr) : TWindow(nullptr), deleted_(deleted) {}
    ~TTrackedWin() override {
        if (deleted_ != nullptr) *deleted_ = true;
    }
    void CmExit() { Destroy(1); }
    void CmFind() { ++finds; }
    int finds = 0;

private:
    bool* deleted_;
    DECLARE_RESPONSE_TABLE(TTrackedWin);
};

// The menu templates in the tests below use these same ids; a command with another id would not
// reach either handler.
DEFINE_RESPONSE_TABLE1(TTrackedWin, TWindow)
EV_COMMAND(401, CmExit), EV_COMMAND(102, CmFind), END_RESPONSE_TABLE;

// Keeps references to the test's variables, so those have to outlive the frame, whose deletion can
// come later from the event loop.
class TTrackedFrame : public TDecoratedFrame {
public:
    TTrackedFrame(TWindow* parent, TWindow* client, bool& deleted, int& destroys)
        : TDecoratedFrame(parent, "frame", client), deleted_(deleted), destroys_(destroys) {}
    ~TTrackedFrame() override { deleted_ = true; }
    void Destroy(int retValue) override {
        // Counted before the base class takes the window down and only while there is one. A
        // repeated call on a frame already without its window leaves the count alone, so destroys
        // is the number of real closings.
        if (IsWindow()) ++destroys_;
        TDecoratedFrame::Destroy(retValue);
    }

private:
    bool& deleted_;
    int& destroys_;
};

TEST(FrameTest, ClientFillsTheFrameBelowItsMenu) {
    RegisterMenuTemplate(9101, {MenuPopup("ファイル(&F)", {MenuCommand("終了(&E)", 401)})});
    auto* client = new TTrackedWin;
    TFrameWindow frame(nullptr, "frame", client);
    frame.Attr.W = 300;
    frame.Attr.H = 200;
    ASSERT_TRUE(frame.AssignMenu(9101));
    // An unregistered id is refused and leaves the first menu in place: the height check below
    // still needs a menu bar.
    EXPECT_FALSE(frame.AssignMenu(9999));
    ASSERT_TRUE(frame.Create());
    Pump();
    const TRect area = frame.GetClientRect();
    EXPECT_EQ(client->GetClientRect(), area);
    // Attr.W and Attr.H include the menu bar. It takes nothing from the width of 300, and less
    // than 50 pixels from the height of 200.
    EXPECT_EQ(area.Width(), 300);
    EXPECT_LT(area.Height(), 200);
    EXPECT_GT(area.Height(), 150);
}

TEST(FrameTest, ShrinkToClientFollowsTheClientsSize) {
    auto* client = new TTrackedWin;
    client->Attr.W = 240;
    client->Attr.H = 130;
    // With the last argument true the frame takes its size from the client, here 240 by 130, and
    // needs no Attr.W or Attr.H of its own.
    TFrameWindow frame(nullptr, "frame", client, true);
    // Without the sizing border the widget's minimum and maximum size are the same. Those limits
    // have to move along when the client grows to 300 by 150 below, or the frame could not follow
    // it.
    frame.Attr.Style &= ~WS_THICKFRAME;
    ASSERT_TRUE(frame.Create());
    Pump();
    EXPECT_EQ(frame.GetClientRect().Size(), TSize(240, 130));
    QWidget* widget = TWindowImpl::WidgetOf(frame);
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize()); // not user-resizable
    client->MoveWindow(0, 0, 300, 150);
    WaitFor([&] { return frame.GetClientRect().Size() == TSize(300, 150); });
    EXPECT_EQ(frame.GetClientRect().Size(), TSize(300, 150));
    EXPECT_EQ(frame.Attr.W, 300);
    EXPECT_EQ(frame.Attr.H, 150);
}

TEST(FrameTest, ClosesAndIsReleasedWhenItsClientWindowIsDestroyed) {
    bool clientDeleted = false;
    bool frameDeleted = false;
    int destroys = 0;
    auto* client = new TTrackedWin(&clientDeleted);
    // On the heap and not deleted here, because the frame releases itself once its window is
    // closed.
    auto* frame = new TTrackedFrame(nullptr, client, frameDeleted, destroys);
    ASSERT_TRUE(frame->Create());
    // The frame passes the command on to CmExit in the client. The client object has to survive
    // this call, as the next line still asks it for its window; the frame's release is awaited in
    // the event loop.
    frame->SendMessage(WM_COMMAND, 401); // the client destroys its own window
    EXPECT_FALSE(client->IsWindow());
    ASSERT_TRUE(WaitFor([&] { return frameDeleted; }));
    EXPECT_TRUE(clientDeleted);
    EXPECT_EQ(destroys, 1);
}

TEST(FrameTest, CloseBoxAsksTheWindowsThenDestroysOnceAndReleases) {
    struct TRefusingWin : TWindow {
        explicit TRefusingWin(TWindow* parent) : TWindow(parent) {}
        bool CanClose() override { return mayClose; }
        bool mayClose = false;
    };
    bool frameDeleted = false;
    int destroys = 0;
    auto* client = new TTrackedWin;
    auto* frame = new TTrackedFrame(nullptr, client, frameDeleted, destroys);
    // A child of the client, not of the frame, so its refusal has to come up through two levels to
    // stop the close.
    auto* child = new TRefusingWin(client);
    ASSERT_TRUE(frame->Create());
    QWidget* widget = TWindowImpl::WidgetOf(*frame);
    widget->close(); // a child refuses: the frame stays
    Pump();
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_EQ(destroys, 0);
    child->mayClose = true;
    widget->close();
    // The window is gone as soon as close() returns, but the object has to live on until the event
    // loop runs; otherwise this call would touch a deleted frame.
    EXPECT_FALSE(frame->IsWindow());
    EXPECT_EQ(destroys, 1);
    ASSERT_TRUE(WaitFor([&] { return frameDeleted; }));
}

TEST(FrameTest, MenuCommandsReachTheClient) {
    RegisterMenuTemplate(
        9102, {MenuPopup("検索(&S)", {MenuSeparator(), MenuCommand("前方検索(&F)", 102)})});
    auto* client = new TTrackedWin;
    TFrameWindow frame(nullptr, "frame", client);
    frame.AssignMenu(9102);
    ASSERT_TRUE(frame.Create());
    auto* bar = TWindowImpl::WidgetOf(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "検索(&S)");
    QMenu* popup = bar->actions()[0]->menu();
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_TRUE(popup->actions()[0]->isSeparator());
    // Index 0 is the separator, so the command is at index 1. Triggering it sends 102 through the
    // frame to CmFind in the client.
    popup->actions()[1]->trigger();
    EXPECT_EQ(client->finds, 1);
}

TEST(FrameTest, AttributesFollowTheLastNormalGeometry) {
    TFrameWindow frame(nullptr, "frame", new TTrackedWin);
    frame.Attr.X = 40;
    frame.Attr.Y = 30;
    frame.Attr.W = 300;
    frame.Attr.H = 200;
    ASSERT_TRUE(frame.Create());
    Pump();
    EXPECT_EQ(frame.Attr.X, 40);
    EXPECT_EQ(frame.Attr.W, 300);
    QWidget* widget = TWindowImpl::WidgetOf(frame);
    frame.MoveWindow(70, 80, 320, 210);
    // Waits for a value of the position and one of the size, since the two can change in separate
    // events.
    WaitFor([&] { return frame.Attr.X == 70 && frame.Attr.H == 210; });
    EXPECT_EQ((std::array{frame.Attr.X, frame.Attr.Y, frame.Attr.W, frame.Attr.H}),
              (std::array{70, 80, 320, 210}));
    // Maximizing changes the widget's geometry but not the attributes: they keep 70, 80, 320 and
    // 210, the last normal placement.
    frame.Show(SW_SHOWMAXIMIZED);
    WaitFor([&] { return widget->isMaximized(); });
    ASSERT_TRUE(widget->isMaximized());
    EXPECT_EQ((std::array{frame.Attr.X, frame.Attr.Y, frame.Attr.W, frame.Attr.H}),
              (std::array{70, 80, 320, 210}));
    frame.Show(SW_SHOWMINIMIZED);
    Pump();
    EXPECT_EQ(frame.Attr.W, 320);
}

TEST(FrameTest, OwnedTopLevelStaysAboveAndDiesWithItsOwner) {
    auto* owner = new TFrameWindow(nullptr, "owner", new TTrackedWin);
    ASSERT_TRUE(owner->Create());
    bool ownedDeleted = false;
    int destroys = 0;
    // The parent is the owner's client window, not the owner frame itself. The new frame still
    // becomes a top-level window, with a Qt parent that lies inside the owner's window.
    auto* owned =
        new TTrackedFrame(owner->GetClientWindow(), new TTrackedWin, ownedDeleted, destroys);
    ASSERT_TRUE(owned->Create());
    QWidget* ownedWidget = TWindowImpl::WidgetOf(*owned);
    EXPECT_TRUE(ownedWidget->isWindow());
    EXPECT_EQ(ownedWidget->parentWidget()->window(), TWindowImpl::WidgetOf(*owner));
    // Takes the owned window down too but leaves the owned object alive, so it can still be asked
    // below. The object goes with the deletion of the owner, and the test must not delete it
    // itself.
    owner->Destroy();
    EXPECT_FALSE(owned->IsWindow());
    EXPECT_EQ(destroys, 0); // gone with its owner, not by its own Destroy
    delete owner;
    EXPECT_TRUE(ownedDeleted);
}

// The window manager keeps an owned window with its owner: above it, and
// without a taskbar entry of its own.
TEST(FrameTest, OwnedWindowsAreTransientForTheirOwner) {
    RegisterDialogTemplate(9102, {"一覧",
                                  0,
                                  0,
                                  100,
                                  40,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                  {},
                                  0,
                                  {PushButton("OK", IDOK, 5, 5, 40, 14)}});
    TFrameWindow owner(nullptr, "owner", new TTrackedWin);
    ASSERT_TRUE(owner.Create());
    owner.Show(SW_SHOWNORMAL);
    // Builds a chain: the viewer is owned through the owner's client, and the dialog through the
    // viewer's client.
    auto* frame = new TFrameWindow(owner.GetClientWindow(), "viewer", new TTrackedWin);
    ASSERT_TRUE(frame->Create());
    auto* dialog = new TDialog(frame->GetClientWindow(), 9102);
    ASSERT_TRUE(dialog->Create());
    TFrameWindow alone(nullptr, "alone", new TTrackedWin);
    ASSERT_TRUE(alone.Create());
    alone.Show(SW_SHOWNORMAL);
    Pump();
    // windowHandle() is null for a widget without a native window, so this works only once the
    // windows have one.
    const auto transientFor = [](TWindow& window) {
        return TWindowImpl::WidgetOf(window)->windowHandle()->transientParent();
    };
    EXPECT_EQ(transientFor(*frame), TWindowImpl::WidgetOf(owner)->windowHandle());
    // The direct owner counts, not the top of the chain: the dialog belongs to the viewer and not
    // to the first window.
    EXPECT_EQ(transientFor(*dialog), TWindowImpl::WidgetOf(*frame)->windowHandle());
    EXPECT_EQ(transientFor(alone), nullptr);
    EXPECT_EQ(TWindowImpl::WidgetOf(*frame)->windowType(), Qt::Dialog);
    EXPECT_EQ(TWindowImpl::WidgetOf(alone)->windowType(), Qt::Window);
}

} // namespace
