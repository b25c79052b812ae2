/*
 * Checks how the label list sorts its rows, turns a selected row into a command and reports its
 * closing. Some tests put the dialog under a window that logs commands and compare the ids; others
 * open a real viewer, where the same commands move the current line. Sorting separates row numbers
 * from entry numbers, so the expected ids come from the ordinal at the row's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "platform/TListBox.h"
#include "resources/LabelDialog.h"
#include "resources/ViewerCommands.h"
#include "viewer/LabelRows.h"
#include "viewer/ui/TLabel.h"

#include "ViewerWindows.h"

namespace {

// Stands for the viewer: records every command the list sends.
class TCommandLog : public TWindow {
public:
    TCommandLog() : TWindow(nullptr, "viewer") { Attr.Style = WS_OVERLAPPEDWINDOW; }
    bool EvCommand(unsigned id, TWindow* control, unsigned code) override {
        // The list reports by id alone, with a null control; anything from a child control goes to
        // the base class and stays out of the log.
        if (control != nullptr) return TWindow::EvCommand(id, control, code);
        Commands.push_back(id);
        return true;
    }
    std::vector<unsigned> Commands;
};

std::string Row(const std::string& name, int ordinal) {
    // Right-aligns the ordinal in four columns after the gap: 3 gets three blanks, 12 gets two.
    // From 100 on the field would come out too wide.
    return name + std::string(44, ' ') + std::string(ordinal < 10 ? 3 : 2, ' ') +
           std::to_string(ordinal);
}

std::vector<std::string> Rows(const TListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.push_back(list.GetString(i));
    return rows;
}

void Select(TLabel& dialog, int row) {
    dialog.List->SetSelIndex(row);
    dialog.EvCommand(LabelListBox, dialog.List, LBN_SELCHANGE);
}

TLabelIndex IndexOf(const std::vector<std::string>& names) {
    TLabelIndex index;
    int line = 0;
    // Lines run 2, 4, 6, so no entry's line equals its ordinal and mixing up the two would show.
    for (const std::string& name : names)
        index.AddEntry(name, line += 2);
    return index;
}

} // namespace

TEST(LabelList, RowsSortWithoutCaseAndEachSendsItsOrdinal) {
    TCommandLog viewer;
    viewer.Create();
    // Ordinals follow insertion, from beta 0 to delta 4. Without case Gamma sorts last, and the
    // two beta rows fall in ordinal order.
    const TLabelIndex index = IndexOf({"beta", "alpha", "Gamma", "beta", "delta"});
    auto* dialog = new TLabel(&viewer, LabelDialog, index);
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->GetWindowText(), "ラベルリスト");
    EXPECT_EQ(Rows(*dialog->List),
              (std::vector<std::string>{Row("alpha", 1), Row("beta", 0), Row("beta", 3),
                                        Row("delta", 4), Row("Gamma", 2)}));
    EXPECT_EQ(dialog->List->GetSelIndex(), LB_ERR);

    // Row 0 is alpha with ordinal 1, row 2 the second beta with 3, row 4 Gamma with 2; on a base
    // of 1024 they send 1025, 1027 and 1026.
    Select(*dialog, 0);
    Select(*dialog, 2);
    Select(*dialog, 4);
    EXPECT_EQ(viewer.Commands, (std::vector<unsigned>{1025, 1027, 1026}));
    EXPECT_TRUE(dialog->IsWindow());

    viewer.Commands.clear();
    dialog->SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_EQ(viewer.Commands, std::vector<unsigned>{CmLabelListClosed});
}

TEST(LabelList, CloseAndEscapeTellTheViewerOnce) {
    TCommandLog viewer;
    viewer.Create();
    const TLabelIndex index = IndexOf({"main"});
    for (bool escape : {false, true}) {
        // Both passes share one viewer, so the log is emptied to show that each close reports
        // exactly once.
        viewer.Commands.clear();
        auto* dialog = new TLabel(&viewer, LabelDialog, index);
        ASSERT_TRUE(dialog->Create());
        EXPECT_EQ(Rows(*dialog->List), std::vector<std::string>{Row("main", 0)});
        if (escape)
            dialog->SendMessage(WM_COMMAND, IDCANCEL);
        else
            dialog->SendMessage(WM_CLOSE);
        EXPECT_FALSE(dialog->IsWindow());
        EXPECT_EQ(viewer.Commands, std::vector<unsigned>{CmLabelListClosed});
        Pump();
    }
}

// The index keeps a Shift_JIS file's names as they are in the file; the list
// shows them as text.
TEST(LabelList, ShiftJisNamesShowAsText) {
    TCommandLog viewer;
    viewer.Create();
    TLabelIndex index(TTextEncoding::Cp932);
    index.AddEntry("\x95\x5C\x8E\xA6", 4); // 表示
    auto* dialog = new TLabel(&viewer, LabelDialog, index);
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(Rows(*dialog->List), std::vector<std::string>{Row("表示", 0)});
    dialog->SendMessage(WM_CLOSE);
}

// With more entries than four digits number, the field widens and every
// row still jumps to its own entry.
TEST(LabelList, TenThousandEntriesStillJumpToTheirOwn) {
    TCommandLog viewer;
    viewer.Create();
    TLabelIndex index;
    // Equal names and shared lines leave only the ordinal to tell entries apart. Padding 3 to five
    // columns like 10004 makes text order match number order, so row n holds ordinal n.
    for (int k = 0; k < 10005; ++k)
        index.AddEntry("f", k / 4);
    auto* dialog = new TLabel(&viewer, LabelDialog, index);
    ASSERT_TRUE(dialog->Create());
    ASSERT_EQ(dialog->List->GetCount(), 10005);
    EXPECT_EQ(dialog->List->GetString(10004), "f" + std::string(44, ' ') + "10004");
    EXPECT_EQ(dialog->List->GetString(3), "f" + std::string(44, ' ') + "    3");
    Select(*dialog, 10004);
    Select(*dialog, 12);
    EXPECT_EQ(viewer.Commands, (std::vector<unsigned>{CmIndexEntry + 10004, CmIndexEntry + 12}));
    dialog->SendMessage(WM_CLOSE);
}

TEST(LabelList, ViewerOpensOneListAndJumps) {
    // At most 25 rows of 16 pixels fit into this height, so the 40 lines cannot all show and the
    // jump to beta has to scroll.
    TViewerSandbox sandbox(
        "[FONT]\nHeight=16\n[POS]\nAttr.X=0\nAttr.Y=0\nAttr.W=600\nAttr.H=400\n");
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += i == 30 ? "beta:\n" : i == 10 ? "alpha:\n" : "\tNOP\n";
    TOpenViewer open(sandbox.Entry("L.ASM", text, lcAsm));
    TMdlDraw& v = *open.viewer;
    v.SendMessage(WM_COMMAND, CmLabelList);
    TLabel* list = v.LabelDlg;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsWindow());
    v.SendMessage(WM_COMMAND, CmLabelList);
    EXPECT_EQ(v.LabelDlg, list);

    Select(*list, 1); // beta
    EXPECT_EQ(v.TopLine, 30);
    EXPECT_EQ(v.CurLine, 30);
    Select(*list, 0); // alpha
    EXPECT_EQ(v.CurLine, 10);
    EXPECT_TRUE(list->IsWindow());

    // The viewer must drop its pointer as the list closes, before any pumping, so that the next
    // command opens a new list.
    list->SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(v.LabelDlg, nullptr);
    Pump();
    v.SendMessage(WM_COMMAND, CmLabelList);
    ASSERT_NE(v.LabelDlg, nullptr);
    EXPECT_TRUE(v.LabelDlg->IsWindow());
    // Commands beyond the index do nothing.
    v.SendMessage(WM_COMMAND, CmIndexEntry + 2);
    EXPECT_EQ(v.CurLine, 10);

    // The frame going takes the list with it.
    open.frame->SendMessage(WM_CLOSE);
    Pump();
}

TEST(LabelList, EmptyIndexOpensNothing) {
    TViewerSandbox sandbox;
    TOpenViewer open(sandbox.Entry("N.TXT", "plain\n", lcOther));
    open.viewer->SendMessage(WM_COMMAND, CmLabelList);
    EXPECT_EQ(open.viewer->LabelDlg, nullptr);
}
