/*
 * Opens the viewer's frame window under a test owner and checks its placement, caption, menu,
 * message box and what it leaves behind when it closes. A TViewerSandbox supplies the settings and
 * the source file, OpenFrame creates the window, and the tests then drive it with messages, Pump
 * and direct calls. The place a frame stores is read back from the POS section of the profile. A
 * frame made by OpenFrame is not deleted by the tests: it is released from the message loop after
 * closing, or by its owner.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>
#include <string>

#include "base/LanguageCode.h"
#include "platform/MenuTemplate.h"
#include "platform/ModalHook.h"
#include "platform/SystemMetrics.h"
#include "platform/qt/WindowImpl.h"
#include "resources/Resources.h"
#include "settings/Profile.h"
#include "viewer/ViewerTexts.h"

#include "ViewerWindows.h"

namespace {

// Lies far from the places stored in these tests, so reading it back means that the key is absent.
constexpr int Unset = -9999;

struct TStoredPlace {
    int X, Y, W, H;
};

TStoredPlace StoredPlace() {
    // Selects the section that the four reads below use, so it has to come first.
    Profile().SetSection("POS");
    return {Profile().ReadInt("Attr.X", Unset), Profile().ReadInt("Attr.Y", Unset),
            Profile().ReadInt("Attr.W", Unset), Profile().ReadInt("Attr.H", Unset)};
}

// The pointer returned is not owned by the caller. After the frame is closed it may be used only
// until the next Pump, which releases the object.
TMdlEdit* OpenFrame(TOwnerWin& owner, const TFileEntry& entry, int viewerIndex) {
    auto* frame =
        new TMdlEdit(&owner, entry.Name.c_str(), nullptr, false, nullptr, entry, viewerIndex);
    frame->Create();
    Pump();
    return frame;
}

} // namespace

TEST(ViewerFrame, PlacedFromPosCascadedByIndex) {
    const int sx = GetSystemMetrics(SM_CXSCREEN);
    const int sy = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        std::string settings;
        int index;
        int x, y, w, h;
    };
    // Without settings the frame is 540 by 240 and centred. Each index moves it 20 to the right
    // and down and takes 20 off the height, so the bottom edge stays where it was. For index 9
    // with the stored place: 10 + 180 = 190, 20 + 180 = 200 and 300 - 180 = 120.
    const Case cases[] = {
        {"", 0, (sx - 540) / 2, (sy - 240) / 2, 540, 240},
        {"", 1, (sx - 540) / 2 + 20, (sy - 240) / 2 + 20, 540, 220},
        {"", 9, (sx - 540) / 2 + 180, (sy - 240) / 2 + 180, 540, 60},
        {"[POS]\nAttr.X=10\nAttr.Y=20\nAttr.W=500\nAttr.H=300\n", 0, 10, 20, 500, 300},
        {"[POS]\nAttr.X=10\nAttr.Y=20\nAttr.W=500\nAttr.H=300\n", 9, 190, 200, 500, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + std::to_string(c.index));
        TViewerSandbox sandbox(c.settings);
        TOwnerWin owner;
        // Attr is filled in by the constructor, so no window has to be created. The frame is
        // declared after its owner and therefore destroyed before it.
        TMdlEdit frame(&owner, "A.C", nullptr, false, nullptr, sandbox.Entry("A.C", "", lcCpp),
                       c.index);
        EXPECT_EQ(frame.Attr.X, c.x);
        EXPECT_EQ(frame.Attr.Y, c.y);
        EXPECT_EQ(frame.Attr.W, c.w);
        EXPECT_EQ(frame.Attr.H, c.h);
        EXPECT_EQ(frame.ViewerIndex, c.index);
        EXPECT_EQ(frame.Owner, &owner);
    }
}

TEST(ViewerFrame, ExtremeStoredPlacesOpenOnTheScreen) {
    const QRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // These are the limits of int. Index 9 matters as well as 0, because adding its shift of 180
    // to the largest value would overflow in plain int arithmetic.
    for (const char* pos :
         {"Attr.X=2147483647\nAttr.Y=2147483647\nAttr.W=2147483647\nAttr.H=2147483647\n",
          "Attr.X=-2147483648\nAttr.Y=-2147483648\nAttr.W=-2147483648\nAttr.H=-2147483648\n"}) {
        SCOPED_TRACE(pos);
        TViewerSandbox sandbox(std::string("[POS]\n") + pos);
        TOwnerWin owner;
        owner.Create();
        for (int index : {0, 9}) {
            TMdlEdit* frame = OpenFrame(owner, sandbox.Entry("A.C", "x\n", lcCpp), index);
            const QRect placed = TWindowImpl::WidgetOf(*frame)->geometry();
            EXPECT_TRUE(placed.intersects(screen)) << placed.x() << "," << placed.y() << " "
                                                   << placed.width() << "x" << placed.height();
            // Closes and releases this frame before the next index opens another.
            frame->SendMessage(WM_CLOSE);
            Pump();
        }
    }
}

TEST(ViewerFrame, CaptionAndMenuCommandsReachTheViewer) {
    TViewerSandbox sandbox;
    TOwnerWin owner;
    owner.Create();
    TFileEntry entry = sandbox.Entry("MAIN.C", "int main(void)\n{\n}\n", lcCpp);
    // The name and extension are padded with blanks, and the caption must join them without the
    // padding.
    entry.Name = "MAIN    ";
    entry.Ext = ".C  ";
    TMdlEdit* frame = OpenFrame(owner, entry, 0);
    // Three line feeds make four lines, the last one empty, and main is the one label.
    EXPECT_EQ(frame->GetWindowText(), "MAIN.C( 4 Step, 1 Label )");
    // Command 2009 is accepted by the viewer and does nothing; the frame has
    // no commands of its own.
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, 2009), 1);
    EXPECT_EQ(frame->SendMessage(WM_COMMAND, 4242), 0);

    const TMenuTemplate* menu = FindMenuTemplate(ViewerMenu);
    ASSERT_NE(menu, nullptr);
    // Must hold before the three entries below are indexed.
    ASSERT_EQ(menu->size(), 3u);
    EXPECT_EQ((*menu)[0].Text, "ファイル(&F)");
    EXPECT_EQ((*menu)[1].Text, "検索(&S)");
    EXPECT_EQ((*menu)[2].Text, "表示(&D)");
}

// Whenever the store is full, the empty line after a final line feed
// included.
TEST(ViewerFrame, ShowsTheMaximumLinesMessageWheneverTheStoreIsFull) {
    struct Case {
        int lines;
        bool finalLineFeed;
        int steps;
        bool message;
    };
    // The message depends on reaching 10000 lines. 9998 lines and a final line feed make 9999 and
    // stay silent; from 10000 on the message appears and the caption stays at 10000 steps.
    const Case cases[] = {
        {9998, true, 9999, false},  {9999, false, 9999, false},  {10000, false, 10000, true},
        {10000, true, 10000, true}, {10001, false, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + (c.finalLineFeed ? " and a final line feed" : ""));
        TViewerSandbox sandbox;
        std::string text;
        for (int i = 0; i < c.lines; ++i)
            text += "x\n";
        // The loop ends every line with a line feed, so the last one is taken off again when the
        // case wants none.
        if (!c.finalLineFeed) text.pop_back();
        std::vector<std::string> boxes;
        // Records each message box and answers it with OK, so that opening the frame does not wait
        // for a user.
        SetModalHook([&boxes](TModalInfo& info) {
            boxes.push_back(info.Caption + ":" + info.Text);
            info.Press(IDOK);
        });
        TOwnerWin owner;
        owner.Create();
        TMdlEdit* frame = OpenFrame(owner, sandbox.Entry("BIG.TXT", text, lcOther), 0);
        // The hook refers to the local vector boxes, so it has to be removed before that goes out
        // of scope.
        SetModalHook({});
        if (c.message)
            EXPECT_EQ(boxes, std::vector<std::string>{"警告:" + MaxLinesText(10000)});
        else
            EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(frame->GetWindowText(),
                  "BIG.TXT( " + std::to_string(c.steps) + " Step, 0 Label )");
    }
}

TEST(ViewerFrame, TellsItsOwnerOnce) {
    TViewerSandbox sandbox;
    TOwnerWin owner;
    owner.Create();
    TMdlEdit* frame = OpenFrame(owner, sandbox.Entry("A.ASM", "START:\n", lcAsm), 1);
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(frame->IsWindow());
    // The owner is told while WM_CLOSE is being handled, before any Pump. The window is gone by
    // then, but the object still exists.
    EXPECT_EQ(owner.ViewersGone, 1);
    Pump(); // the closed frame is released from the message loop
    EXPECT_EQ(owner.ViewersGone, 1);

    TMdlEdit* second = OpenFrame(owner, sandbox.Entry("B.ASM", "START:\n", lcAsm), 1);
    second->Destroy(0);
    // The second call finds the window already destroyed and must not tell the owner again: the
    // count goes from 1 to 2, not 3.
    second->Destroy(0);
    EXPECT_EQ(owner.ViewersGone, 2);
}

TEST(ViewerFrame, OnlyTheFirstViewerStoresItsPlace) {
    TViewerSandbox sandbox;
    TOwnerWin owner;
    owner.Create();
    TMdlEdit* other = OpenFrame(owner, sandbox.Entry("A.C", "x\n", lcCpp), 1);
    other->MoveWindow(50, 60, 300, 200);
    Pump();
    other->SendMessage(WM_CLOSE);
    // The viewer with index 1 closes first, while the section is still empty, so anything it
    // stored would show here.
    EXPECT_EQ(StoredPlace().X, Unset);

    TMdlEdit* first = OpenFrame(owner, sandbox.Entry("B.C", "x\n", lcCpp), 0);
    first->MoveWindow(70, 80, 320, 210);
    Pump();
    first->SendMessage(WM_CLOSE);
    TStoredPlace place = StoredPlace();
    // Reading Attr after the close is possible because no Pump has run since, so the frame has not
    // been released yet.
    EXPECT_EQ(place.X, first->Attr.X);
    EXPECT_EQ(place.Y, first->Attr.Y);
    EXPECT_EQ(place.W, 320);
    EXPECT_EQ(place.H, 210);
}

TEST(ViewerFrame, FirstViewerStoresItsLastNormalPlaceWhenMaximized) {
    TViewerSandbox sandbox;
    TOwnerWin owner;
    owner.Create();
    TMdlEdit* first = OpenFrame(owner, sandbox.Entry("B.C", "x\n", lcCpp), 0);
    first->MoveWindow(70, 80, 320, 210);
    Pump();
    // Maximizing changes the size on the screen, but the size stored on closing must remain the
    // 320 by 210 set before.
    first->Show(SW_SHOWMAXIMIZED);
    Pump();
    first->SendMessage(WM_CLOSE);
    EXPECT_EQ(StoredPlace().W, 320);
    EXPECT_EQ(StoredPlace().H, 210);
}

TEST(ViewerFrame, FirstViewerStoresItsPlaceAtProgramEnd) {
    TViewerSandbox sandbox;
    // Created with new so that the test can destroy the window and delete the object as two
    // separate steps.
    auto* owner = new TOwnerWin;
    owner->Create();
    TMdlEdit* first = OpenFrame(*owner, sandbox.Entry("B.C", "x\n", lcCpp), 0);
    // This second viewer is released along with the first and must not overwrite the stored place.
    OpenFrame(*owner, sandbox.Entry("C.C", "x\n", lcCpp), 1);
    first->MoveWindow(90, 100, 330, 220);
    Pump();
    // The owner's window goes first, then the owner releases its viewers.
    owner->Destroy(0);
    // Destroying the owner's window alone stores nothing; the place is written when the owner
    // object is deleted.
    EXPECT_EQ(StoredPlace().X, Unset);
    delete owner;
    TStoredPlace place = StoredPlace();
    // The frames are gone after the delete, so the expected size is written as numbers and not
    // read from first.
    EXPECT_EQ(place.W, 330);
    EXPECT_EQ(place.H, 220);
}
