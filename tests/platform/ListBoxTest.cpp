/*
 * Checks list boxes in a dialog: how owner-drawn lists ask the parent to measure and draw items,
 * and how selection, caret, scrolling, sorting and focus behave. The fixture registers one dialog
 * template for the suite and creates a new dialog from it for each test. Clicks and keys go to a
 * list's Qt widget, the list calls back into the dialog, and the dialog records the calls for the
 * test to compare. Tests that check exact draws or notices clear the earlier records first or
 * filter them.
 */
#include "platform/DialogTemplate.h"
#include "platform/TDC.h"
#include "platform/TDialog.h"
#include "platform/TListBox.h"

#include "tests/platform/TestWindows.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Lists = 9401;
constexpr int Files = 101;  // owner-drawn, variable height, multiple selection
constexpr int Dirs = 102;   // owner-drawn, variable height, single selection
constexpr int Labels = 103; // sorted strings

// The defaulted comparison covers all fields, so a whole vector of expected draws can be checked
// at once, order included.
struct TDrawCall {
    unsigned CtlId;
    unsigned Item;
    unsigned Action;
    unsigned State;
    TRect Rect;
    std::uintptr_t Data;
    bool operator==(const TDrawCall&) const = default;
};

// Measures item k as 10 + k % 3 pixels high (files) or 20 (directories)
// and records every measure, draw and notification it gets.
class TListDlg : public TDialog {
public:
    // The lists are created with the dialog as parent and are not deleted here. Their ids have to
    // match the controls in the template registered under Lists.
    explicit TListDlg(TWindow* parent)
        : TDialog(parent, Lists), FileList(new TListBox(this, Files)),
          DirList(new TListBox(this, Dirs)), LabelList(new TListBox(this, Labels)) {}
    void EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measure) override {
        EXPECT_EQ(measure.CtlType, ODT_LISTBOX);
        EXPECT_EQ(measure.CtlID, ctrlId);
        // Recorded before the height is filled in, so measured keeps the height the list offered
        // and not the answer given below.
        measured.push_back(measure);
        measure.itemHeight = ctrlId == Files ? 10 + measure.itemData % 3 : 20;
    }
    void EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& draw) override {
        // The values are matched to the fields of TDrawCall by position, so their order has to
        // follow the struct.
        drawn.push_back(
            {ctrlId, draw.itemID, draw.itemAction, draw.itemState, draw.rcItem, draw.itemData});
        // Owners draw into the list's image through the context.
        if ((draw.itemState & ODS_SELECTED) != 0) draw.DC.FillRect(draw.rcItem, TColor(0xFFFF00u));
    }
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        // Id and code are packed into one number: LBN_SELCHANGE, which is 1, from Dirs gives 102 *
        // 100 + 1 = 10201. Dividing by 100 gives the id back as long as the codes stay below 100.
        // Commands without a control are not recorded, but the base class still gets them.
        if (control != nullptr) notices.push_back(id * 100 + code);
        return TDialog::EvCommand(id, control, code);
    }
    TListBox* FileList;
    TListBox* DirList;
    TListBox* LabelList;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<TDrawCall> drawn;
    std::vector<unsigned> notices;
};

class ListBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // LBS_NOTIFY is needed for the selection and double-click notices. LBS_NOINTEGRALHEIGHT
        // keeps the list from shrinking to a whole number of rows, so its height stays as the
        // template gives it.
        constexpr std::uint32_t ownerDrawn =
            LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
        RegisterDialogTemplate(
            Lists, {"一覧",
                    0,
                    0,
                    240,
                    120,
                    WS_POPUP | WS_CAPTION | WS_VISIBLE,
                    {},
                    0,
                    {
                        ListBox(Files, 0, 0, 60, 50, ownerDrawn | LBS_MULTIPLESEL),
                        ListBox(Dirs, 70, 0, 60, 50, ownerDrawn),
                        ListBox(Labels, 140, 0, 90, 50, LBS_SORT | LBS_NOTIFY | WS_VSCROLL),
                    }});
    }
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // window being there.
        ASSERT_TRUE(dialog.Create());
        Pump();
    }
    // The list's client area is its window: no border in this template.
    void Click(TListBox& list, int y, bool twice = false) {
        // y counts in pixels from the top of the visible area, not from the first item: with rows
        // of 20 pixels, 25 hits the second row shown.
        QWidget* widget = TWindowImpl::WidgetOf(list);
        if (twice)
            QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
        else
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    }
    TListDlg dialog{nullptr};
};

TEST_F(ListBoxTest, EachAddedItemIsMeasuredByTheParent) {
    for (std::uintptr_t data : {7u, 8u, 9u})
        dialog.FileList->AddItemData(data);
    ASSERT_EQ(dialog.measured.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.measured[i].CtlID, static_cast<unsigned>(Files));
        EXPECT_EQ(dialog.measured[i].itemID, i);
        EXPECT_EQ(dialog.measured[i].itemData, 7u + i);
        EXPECT_EQ(dialog.measured[i].itemHeight, 16u); // the font's height, as offered
    }
    // The heights follow 10 + data % 3: 7 gives 11, 8 gives 12 and 9 gives 10.
    EXPECT_EQ(dialog.FileList->GetItemHeight(0), 11);
    EXPECT_EQ(dialog.FileList->GetItemHeight(1), 12);
    EXPECT_EQ(dialog.FileList->GetItemHeight(2), 10);
}

TEST_F(ListBoxTest, APaintDrawsTheVisibleItemsOnlyWithTheirRecords) {
    for (std::uintptr_t i = 0; i < 1000; ++i)
        dialog.DirList->AddItemData(i * 10);
    // Drops whatever was drawn while the items were added, so that the list below holds one paint
    // alone.
    dialog.drawn.clear();
    dialog.DirList->UpdateWindow();
    // 50 units are 100 pixels: five items of 20 pixels.
    const int width = dialog.DirList->GetClientRect().Width();
    std::vector<TDrawCall> expected;
    for (unsigned i = 0; i < 5; ++i)
        expected.push_back({Dirs, i, ODA_DRAWENTIRE, 0,
                            TRect(0, static_cast<int>(i) * 20, width, static_cast<int>(i + 1) * 20),
                            i * 10u});
    EXPECT_EQ(dialog.drawn, expected);
}

TEST_F(ListBoxTest, ASelectionTakesTheFocusAwayThenDrawsTheNewItemWithItsFocus) {
    for (std::uintptr_t i = 0; i < 4; ++i)
        dialog.DirList->AddItemData(i);
    // Without the focus the items would be drawn without ODS_FOCUS, and the click itself would add
    // focus draws and notices to the records.
    dialog.DirList->SetFocus();
    WaitFor([&] { return TWindowImpl::WidgetOf(*dialog.DirList)->hasFocus(); });
    dialog.DirList->UpdateWindow();
    dialog.drawn.clear();
    dialog.notices.clear();
    Click(*dialog.DirList, 25); // item 1
    const int width = dialog.DirList->GetClientRect().Width();
    // The order matters: item 0 first gives up its focus mark, then item 1 is drawn once with
    // selection and focus together. Item 0 had the focus mark without being selected, so its state
    // is 0.
    const std::vector<TDrawCall> expected{
        {Dirs, 0, ODA_FOCUS, 0, TRect(0, 0, width, 20), 0},
        {Dirs, 1, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, TRect(0, 20, width, 40), 1},
    };
    EXPECT_EQ(dialog.drawn, expected);
    EXPECT_EQ(dialog.DirList->GetSelIndex(), 1);
    EXPECT_EQ(dialog.notices, std::vector<unsigned>{Dirs * 100 + LBN_SELCHANGE});
    // The owner's drawing reached the list's image and the screen.
    Pump();
    const QImage screen = ScreenOf(*dialog.DirList);
    // TColor holds blue in the high byte and QImage red, so 0xFFFF00 in the handler reads as
    // 0x00FFFF here. Row 30 lies in the selected item 1, which covers 20 to 40; row 50 lies in
    // item 2, which was not filled. The mask drops the alpha byte.
    EXPECT_EQ(screen.pixel(width / 2, 30) & 0xFFFFFFu, 0x00FFFFu);
    EXPECT_EQ(screen.pixel(width / 2, 50) & 0xFFFFFFu, 0xFFFFFFu);

    dialog.notices.clear();
    Click(*dialog.DirList, 45, true);
    EXPECT_EQ(dialog.DirList->GetSelIndex(), 2);
    // Just the last notice is compared, as a double click may bring a selection change before it.
    EXPECT_EQ(dialog.notices.back(), Dirs * 100 + LBN_DBLCLK);
}

TEST_F(ListBoxTest, InAMultipleSelectionListEachClickTogglesOneItem) {
    for (std::uintptr_t i = 0; i < 6; ++i)
        dialog.FileList->AddItemData(i * 3); // every item 10 pixels high
    // At 10 pixels a row the clicks hit items 0, 2, 4 and again 2. The second click on item 2
    // takes it out of the selection, but the caret stays there as the last item clicked.
    Click(*dialog.FileList, 5);
    Click(*dialog.FileList, 25);
    Click(*dialog.FileList, 45);
    Click(*dialog.FileList, 25);
    EXPECT_EQ(dialog.FileList->GetSelIndexes(), (std::vector<int>{0, 4}));
    EXPECT_EQ(dialog.FileList->GetSelCount(), 2);
    EXPECT_EQ(dialog.FileList->GetCaretIndex(), 2);
    EXPECT_TRUE(dialog.FileList->GetSel(4));
    EXPECT_FALSE(dialog.FileList->GetSel(2));

    // Both ends belong to the range: 1, 2 and 3 join 0 and 4, which makes five.
    dialog.FileList->SetSelItemRange(true, 1, 3);
    EXPECT_EQ(dialog.FileList->GetSelCount(), 5);
    // An index of -1 stands for all items.
    dialog.FileList->SetSel(-1, false);
    EXPECT_EQ(dialog.FileList->GetSelCount(), 0);
}

TEST_F(ListBoxTest, SettingTheCaretScrollsItIntoView) {
    for (std::uintptr_t i = 0; i < 100; ++i)
        dialog.DirList->AddItemData(i);
    // Five rows of 20 pixels show.
    EXPECT_EQ(dialog.DirList->SetCaretIndex(12, true), 0);
    EXPECT_EQ(dialog.DirList->GetCaretIndex(), 12);
    // The list scrolls no further than needed. Item 12 lies below the view and becomes the last of
    // five rows, so the top is 12 - 4 = 8. Item 10 is then already visible and nothing moves. Item
    // 3 lies above and becomes the top row itself.
    EXPECT_EQ(dialog.DirList->GetTopIndex(), 8);
    dialog.DirList->SetCaretIndex(10, true);
    EXPECT_EQ(dialog.DirList->GetTopIndex(), 8);
    dialog.DirList->SetCaretIndex(3, true);
    EXPECT_EQ(dialog.DirList->GetTopIndex(), 3);
    dialog.DirList->SetCaretIndex(99, true);
    EXPECT_EQ(dialog.DirList->GetTopIndex(), 95);
    TRect rect;
    ASSERT_TRUE(dialog.DirList->GetItemRect(99, rect));
    // Item rectangles are relative to the scrolled view: with 95 at the top, item 99 is the fifth
    // row and ends at 5 * 20 = 100.
    EXPECT_EQ(rect.bottom, 100);
    dialog.drawn.clear();
    dialog.DirList->UpdateWindow();
    ASSERT_EQ(dialog.drawn.size(), 5u);
    EXPECT_EQ(dialog.drawn.front().Item, 95u);
}

TEST_F(ListBoxTest, SortedListsCompareLettersWithoutCase) {
    for (const char* text : {"beta", "Alpha", "alpha", "gamma", "ALPHA", "_x", "Beta2"})
        dialog.LabelList->AddString(text);
    // The place of "_x" shows which way case is folded: in ASCII the underscore comes before the
    // small letters but after the capitals, so it sorts first only when letters are compared as
    // small ones.
    std::vector<std::string> order;
    for (int i = 0; i < dialog.LabelList->GetCount(); ++i)
        order.push_back(dialog.LabelList->GetString(i));
    // Equal strings keep the order they came in.
    EXPECT_EQ(order, (std::vector<std::string>{"_x", "Alpha", "alpha", "ALPHA", "beta", "Beta2",
                                               "gamma"}));
    // Room for three characters and the terminator. Item 4 is "beta", so it is cut to "bet", and
    // the result is the number of characters copied, not the full length.
    char buffer[4];
    EXPECT_EQ(dialog.LabelList->GetString(4, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "bet");
    // There are seven items, so index 9 is out of range and gives the error value instead of text.
    EXPECT_EQ(dialog.LabelList->GetString(9, buffer, sizeof buffer), LB_ERR);
}

TEST_F(ListBoxTest, WithRedrawOffNothingIsDrawnUntilItIsOnAgain) {
    dialog.DirList->SetRedraw(false);
    for (std::uintptr_t i = 0; i < 10; ++i)
        dialog.DirList->AddItemData(i);
    // A change of selection has to stay undrawn as well while redraw is off; it shows up in the
    // state of item 2 once redraw is on.
    dialog.DirList->SetSelIndex(2);
    dialog.DirList->UpdateWindow();
    Pump();
    EXPECT_TRUE(dialog.drawn.empty());
    dialog.DirList->SetRedraw(true);
    dialog.DirList->UpdateWindow();
    ASSERT_EQ(dialog.drawn.size(), 5u);
    // Selected but without ODS_FOCUS, because this list was not given the focus.
    EXPECT_EQ(dialog.drawn[2].State, ODS_SELECTED);
    // Clearing also resets caret and selection, so neither is left pointing at an item that is
    // gone.
    dialog.DirList->ClearList();
    EXPECT_EQ(dialog.DirList->GetCount(), 0);
    EXPECT_EQ(dialog.DirList->GetCaretIndex(), LB_ERR);
    EXPECT_EQ(dialog.DirList->GetSelIndex(), LB_ERR);
}

TEST_F(ListBoxTest, FocusAndKeysNotifyTheParent) {
    for (const char* text : {"a", "b", "c"})
        dialog.LabelList->AddString(text);
    dialog.LabelList->SetFocus();
    WaitFor([&] { return TWindowImpl::WidgetOf(*dialog.LabelList)->hasFocus(); });
    // Both keys change the selection and bring one LBN_SELCHANGE apiece; End leaves it on the last
    // item, index 2.
    QTest::keyClick(TWindowImpl::WidgetOf(*dialog.LabelList), Qt::Key_Down);
    QTest::keyClick(TWindowImpl::WidgetOf(*dialog.LabelList), Qt::Key_End);
    dialog.DirList->SetFocus();
    WaitFor([&] { return TWindowImpl::WidgetOf(*dialog.DirList)->hasFocus(); });
    Pump();
    EXPECT_EQ(dialog.LabelList->GetSelIndex(), 2);
    // The first list took the focus when the dialog became active.
    std::erase_if(dialog.notices, [](unsigned notice) { return notice / 100 == Files; });
    // The list losing the focus reports before the one gaining it, so LBN_KILLFOCUS from Labels
    // comes ahead of LBN_SETFOCUS from Dirs.
    const std::vector<unsigned> expected{Labels * 100 + LBN_SETFOCUS, Labels * 100 + LBN_SELCHANGE,
                                         Labels * 100 + LBN_SELCHANGE, Labels * 100 + LBN_KILLFOCUS,
                                         Dirs * 100 + LBN_SETFOCUS};
    EXPECT_EQ(dialog.notices, expected);
}

} // namespace
