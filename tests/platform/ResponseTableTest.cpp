/*
 * Checks how a WM_COMMAND or a child notification finds its handler, and how windows own one
 * another. The window classes here map ids to methods in response tables, and each method appends
 * a line to one global list, so a test compares both which handler ran and in what order. A lookup
 * goes from the class's own table to those of its bases; in a frame it begins at the focus window
 * and climbs through the parents. The fixture empties the list before each test.
 */
#include "platform/TFrameWindow.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the handlers have no other way to report to the test; entries left by an earlier
// test would break the exact comparisons.
std::vector<std::string> calls;

class TBaseWin : public TWindow {
public:
    explicit TBaseWin(TWindow* parent, const char* name = "base") : TWindow(parent), name_(name) {}
    void CmBase() { calls.push_back(name_ + ":base"); }
    void CmShared() { calls.push_back(name_ + ":shared-base"); }
    void SelChange() { calls.push_back(name_ + ":notify"); }

protected:
    // Prefix of each entry in calls, so that one handler run in two windows can be told apart, as
    // in "w:base" and "p:base".
    std::string name_;
    DECLARE_RESPONSE_TABLE(TBaseWin);
};

DEFINE_RESPONSE_TABLE1(TBaseWin, TWindow)
EV_COMMAND(101, CmBase), EV_COMMAND(103, CmShared),
    EV_CHILD_NOTIFY(104, 1, SelChange), END_RESPONSE_TABLE;

class TDerivedWin : public TBaseWin {
public:
    using TBaseWin::TBaseWin;
    void CmDerived() { calls.push_back(name_ + ":derived"); }
    // Hides the base method without overriding it, as CmShared is not virtual. It runs for id 103
    // because this class's table has its own entry for that id, found before the base's.
    void CmShared() { calls.push_back(name_ + ":shared-derived"); }
    void CmRange(unsigned id) { calls.push_back(name_ + ":range" + std::to_string(id)); }
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        // Takes ids 1024 to 1029 before any table is searched; 1030 already goes on to the tables.
        if (id >= 1024 && id < 1030) {
            CmRange(id);
            return true;
        }
        // Although the call names the base, id 102, which is listed in TDerivedWin's table alone,
        // must still be found: the search starts at the table of the object's real class.
        return TBaseWin::EvCommand(id, control, code);
    }

    DECLARE_RESPONSE_TABLE(TDerivedWin);
};

DEFINE_RESPONSE_TABLE1(TDerivedWin, TBaseWin)
EV_COMMAND(102, CmDerived), EV_COMMAND(103, CmShared), END_RESPONSE_TABLE;

class TChildWin : public TWindow {
public:
    using TWindow::TWindow;
    void CmChild() { calls.push_back("child:102"); }
    DECLARE_RESPONSE_TABLE(TChildWin);
};

DEFINE_RESPONSE_TABLE1(TChildWin, TWindow)
EV_COMMAND(102, CmChild), END_RESPONSE_TABLE;

class ResponseTableTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(ResponseTableTest, SearchesTheClassTableThenTheBases) {
    TDerivedWin win(nullptr, "w");
    ASSERT_TRUE(win.Create());
    // The result is 1 when some handler took the command and 0 when none did, as for 999 below.
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 102), 1);
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 101), 1);
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 103), 1);
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 1025), 1);
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 999), 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"w:derived", "w:base", "w:shared-derived", "w:range1025"}));
}

TEST_F(ResponseTableTest, ChildNotificationsMatchTheirCode) {
    TBaseWin parent(nullptr, "p");
    // Declared after parent and so destroyed first. A parent deletes the children it still has,
    // which must not happen to an object on the stack.
    TWindow child(&parent);
    child.Attr.Id = 104;
    ASSERT_TRUE(parent.Create());
    // A notification entry needs both id and code to match: 104 with code 1 runs SelChange, 104
    // with code 2 finds nothing.
    EXPECT_TRUE(parent.EvCommand(104, &child, 1));
    EXPECT_FALSE(parent.EvCommand(104, &child, 2));
    // A click (code 0) of a child reaches the command entry of its id.
    EXPECT_TRUE(parent.EvCommand(101, &child, 0));
    EXPECT_FALSE(parent.EvCommand(101, &child, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"p:notify", "p:base"}));
}

TEST_F(ResponseTableTest, CommandsNeverReachADestroyedWindow) {
    TBaseWin win(nullptr, "w");
    // There is no window yet, so the command is dropped although the table lists 101; after
    // Destroy the same holds again.
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 101), 0);
    ASSERT_TRUE(win.Create());
    win.Destroy();
    EXPECT_FALSE(win.IsWindow());
    EXPECT_EQ(win.SendMessage(WM_COMMAND, 101), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResponseTableTest, FrameRoutesFromTheFocusWindowUpToTheFrameThenTheClient) {
    auto* client = new TBaseWin(nullptr, "client");
    auto* frame = new TFrameWindow(nullptr, "frame", client);
    auto* child = new TChildWin(client);
    child->Attr.W = 50;
    child->Attr.H = 50;
    ASSERT_TRUE(frame->Create());
    // Creating the frame has also created the client and the child inside it.
    ASSERT_TRUE(child->IsWindow());

    child->SetFocus();
    ASSERT_TRUE(
        WaitFor([&] { return TWindowImpl::FromWidget(QApplication::focusWidget()) == child; }));
    frame->SendMessage(WM_COMMAND, 102); // the focus window first
    frame->SendMessage(WM_COMMAND, 101); // then its parent
    // No table on the way lists 555, so the search ends unhandled and adds nothing to calls.
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, 555), 0);

    // Without a focus window inside, commands go to the client.
    child->Destroy();
    frame->SendMessage(WM_COMMAND, 103);
    // Just the destroyed child knew 102. The client has no entry for it, so the result turns to 0.
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, 102), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"child:102", "client:base", "client:shared-base"}));
    delete frame;
}

TEST_F(ResponseTableTest, AParentReleasesItsChildren) {
    struct TCounted : TWindow {
        TCounted(TWindow* parent, int& count) : TWindow(parent), count_(count) { ++count_; }
        ~TCounted() override { --count_; }
        int& count_;
    };
    int count = 0;
    auto* parent = new TCounted(nullptr, count);
    auto* child = new TCounted(parent, count);
    new TCounted(child, count);
    new TCounted(parent, count);
    ASSERT_TRUE(parent->Create());
    EXPECT_EQ(count, 4);
    // Takes its own child along, so the count falls from 4 to 2, and it also leaves the parent's
    // list; otherwise deleting the parent would delete it a second time.
    delete child;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(parent->Children().size(), 1u);
    delete parent;
    EXPECT_EQ(count, 0);
}

} // namespace
