/*
 * Drives the viewer through keys, scroll bar, wheel, search and context menu, and checks the
 * current line, the top line and the scroll position after each move. Input goes in either
 * straight through the Ev handlers and WM_COMMAND, or as Qt events when the translation from Qt
 * matters. Commands that open a dialog, message box or menu block in a modal loop, so a
 * TModalScript with the answers has to exist before the command is sent. Afterwards its record
 * shows how many loops ran and what they displayed. Line numbers in the checks count from 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "platform/ModalHook.h"
#include "platform/TEdit.h"
#include "platform/TInputDialog.h"
#include "platform/qt/WindowImpl.h"
#include "resources/ViewerCommands.h"
#include "viewer/ui/ContextMenuItems.h"

#include "ViewerWindows.h"

namespace {

const char* const Settings =
    "[FONT]\nHeight=16\n[POS]\nAttr.X=0\nAttr.Y=0\nAttr.W=600\nAttr.H=400\n";

// Leaves out the line feed after the last line, because a final one would add an empty line to the
// viewer. NumberedLines(3) gives "0 int v;", "1 int v;" and "2 int v;", so the last line has index
// count - 1.
std::string NumberedLines(int count, const char* body = " int v;") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + body + (i + 1 < count ? "\n" : "");
    return text;
}

void Command(TMdlDraw& viewer, unsigned id) {
    viewer.SendMessage(WM_COMMAND, id);
}

// Gives access to the Qt widget behind a window, for tests that must send real Qt events with
// their modifiers.
QWidget* WidgetOf(TWindow& window) {
    return TWindowImpl::WidgetOf(window);
}

// delta is the angle of the turn, WHEEL_DELTA for one notch; negative values move down the file.
// sendEvent delivers the event at once, so the new position can be checked on return.
void Wheel(TWindow& window, int delta) {
    QWidget* widget = WidgetOf(window);
    const QPointF at(20, 20);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Answers the modal loops one after the other, recording each.
class TModalScript {
public:
    // The hook captures this, so the script must stay where it is and live until the last modal
    // loop has ended. Inside the hook this->steps is needed, because the bare name means the
    // constructor's parameter, which has been moved from.
    explicit TModalScript(std::vector<std::function<void(TModalInfo&)>> steps)
        : steps(std::move(steps)) {
        SetModalHook([this](TModalInfo& info) {
            // Recorded before the answer runs, so seen also counts loops that no step was written
            // for.
            seen.push_back(info);
            if (next < this->steps.size())
                this->steps[next++](info);
            else
                info.End(IDCANCEL);
        });
    }
    // Removing the hook here is what lets scripts follow each other in separate blocks.
    ~TModalScript() { SetModalHook({}); }
    std::vector<TModalInfo> seen;

private:
    std::vector<std::function<void(TModalInfo&)>> steps;
    std::size_t next = 0;
};

// Saves what the field held on opening into shown before replacing it, which is how tests see the
// text offered again. It fits an input dialog with a TEdit under ID_INPUT; shown must outlive the
// script.
std::function<void(TModalInfo&)> TypeAndOk(std::string text, std::string* shown = nullptr) {
    return [text, shown](TModalInfo& info) {
        auto* edit = dynamic_cast<TEdit*>(info.Window->ChildWithId(ID_INPUT));
        if (shown != nullptr) *shown = edit->GetText();
        edit->SetText(text.c_str());
        info.Press(IDOK);
    };
}

std::function<void(TModalInfo&)> PressOk() {
    return [](TModalInfo& info) { info.Press(IDOK); };
}

} // namespace

// Up and Down at the edges of the view move the pixels by a row and paint
// only what changes; the result is what a full repaint shows.
TEST(ViewerKeys, UpAndDownAtTheEdgesMatchAFullRepaint) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("E.C", NumberedLines(80, "\tx = 1; // note"), lcCpp));
    TMdlDraw& v = *open.viewer;
    ASSERT_GT(v.Rows, 3);
    // Compares three pictures: before the key, after its partial update, and after a full repaint.
    // The last two must be equal, and the first two may be equal just when the key had nothing to
    // do. The starting repaint removes traces of the step before.
    auto step = [&](unsigned key, TRepaint expected) {
        open.Repaint();
        const TPixels before = open.Pixels();
        v.EvKeyDown(key, 1, 0);
        EXPECT_EQ(v.LastRepaint(), expected);
        EXPECT_EQ(v.GetScrollPos(SB_VERT), v.CurLine);
        const TPixels updated = open.Pixels();
        open.Repaint();
        EXPECT_EQ(updated == before, expected == TRepaint::None);
        EXPECT_TRUE(updated == open.Pixels());
    };
    step(VK_UP, TRepaint::None);
    for (int i = 0; i < v.Rows - 1; ++i)
        step(VK_DOWN, TRepaint::TwoRows);
    EXPECT_EQ(v.CurLine, v.Rows - 1);
    step(VK_DOWN, TRepaint::ScrollUp);
    EXPECT_EQ(v.TopLine, 1);
    // After the scroll the current line equals Rows and the top line is 1, so Rows - 1 steps reach
    // the top row and the next Up has to scroll.
    for (int i = 0; i < v.Rows - 1; ++i)
        step(VK_UP, TRepaint::TwoRows);
    step(VK_UP, TRepaint::ScrollDown);
    EXPECT_EQ(v.TopLine, 0);
    EXPECT_EQ(v.CurLine, 0);
}

TEST(ViewerKeys, PagesFirstAndLastLine) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("P.TXT", NumberedLines(100), lcOther));
    TMdlDraw& v = *open.viewer;
    const int rows = v.Rows;
    v.EvKeyDown(VK_NEXT, 1, 0);
    EXPECT_EQ(v.TopLine, rows);
    // The page size is a mode that stays until the other command is given. With 24 rows the top
    // line goes 24, then 24 + 12 = 36 by half a page, then back a full page to 12.
    Command(v, CmHalfPage);
    v.EvKeyDown(VK_NEXT, 1, 0);
    EXPECT_EQ(v.TopLine, rows + rows / 2);
    Command(v, CmFullPage);
    v.EvKeyDown(VK_PRIOR, 1, 0);
    EXPECT_EQ(v.TopLine, rows / 2);
    Command(v, CmLastLine);
    EXPECT_EQ(v.CurLine, 99);
    // The last line lands on the bottom row, so the final page is full: with 24 rows the top line
    // is 76.
    EXPECT_EQ(v.TopLine, 100 - rows);
    // Other keys only put the scroll bar on the current line.
    v.EvKeyDown(VK_HOME, 1, 0);
    EXPECT_EQ(v.CurLine, 99);
    EXPECT_EQ(v.GetScrollPos(SB_VERT), 99);
    Command(v, CmFirstLine);
    EXPECT_EQ(v.CurLine, 0);
    EXPECT_EQ(v.TopLine, 0);
}

// Shift is that of the key event: a Shift that went down here but came up
// elsewhere leaves a plain Down a plain step.
TEST(ViewerKeys, ShiftComesWithTheKeyEvent) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("B.C", "int f(void)\n{\n    x = 1;\n}\nint y;\n", lcCpp));
    TMdlDraw& v = *open.viewer;
    QWidget* widget = WidgetOf(v);
    v.EvKeyDown(VK_DOWN, 1, 0);
    ASSERT_EQ(v.CurLine, 1);
    QTest::keyClick(widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v.CurLine, 3);
    QTest::keyClick(widget, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(v.CurLine, 1);
    // Pressed without a release, to leave the viewer with a Shift it has seen go down. The next
    // click carries no modifier and must move by one line, to 2.
    QTest::keyPress(widget, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(v.CurLine, 2);
    // The scroll bar's arrow with Shift held jumps too.
    v.EvKeyDown(VK_UP, 1, 0);
    QTest::keyPress(widget, Qt::Key_Shift, Qt::ShiftModifier);
    // EvVScroll is given no modifiers, so here the Shift seen by the earlier key press decides.
    v.EvVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(v.CurLine, 3);
    QTest::keyRelease(widget, Qt::Key_Shift);
    EXPECT_FALSE(v.ShiftDown);
}

TEST(ViewerKeys, ThumbAndWheel) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("W.TXT", NumberedLines(50), lcOther));
    TMdlDraw& v = *open.viewer;
    v.EvVScroll(SB_THUMBTRACK, 30);
    EXPECT_EQ(v.TopLine, 30);
    EXPECT_EQ(v.CurLine, 30);
    EXPECT_EQ(v.GetScrollPos(SB_VERT), 30);
    // Fifty lines end at index 49, so position 50 names no line and the view stays at 30.
    v.EvVScroll(SB_THUMBPOSITION, 50);
    EXPECT_EQ(v.TopLine, 30);

    // One notch moves three lines, from 30 to 33.
    Wheel(v, -WHEEL_DELTA);
    EXPECT_EQ(v.TopLine, 33);
    EXPECT_EQ(v.CurLine, 33);
    EXPECT_EQ(v.GetScrollPos(SB_VERT), 33);
    // Four quarter notches, as fine-grained wheels send them, must add up to one whole notch.
    // Dropping the parts would leave the view at 33.
    for (int i = 0; i < 4; ++i)
        Wheel(v, WHEEL_DELTA / 4);
    EXPECT_EQ(v.TopLine, 30);
    for (int i = 0; i < 10; ++i)
        Wheel(v, -WHEEL_DELTA);
    EXPECT_EQ(v.TopLine, 49);
    EXPECT_EQ(v.CurLine, 49);
}

TEST(ViewerSearch, InputDialogMovesTheFoundLineToTheTop) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("S.TXT", NumberedLines(60) + "\nneedle here\n", lcOther));
    TMdlDraw& v = *open.viewer;
    std::string shownFirst, shownAgain;
    {
        TModalScript script({TypeAndOk("needle", &shownFirst)});
        Command(v, CmSearch);
        ASSERT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].Kind, TModalKind::InputDialog);
        EXPECT_EQ(script.seen[0].Caption, "検索");
        EXPECT_EQ(script.seen[0].Text, "検索文字を入力してください");
    }
    // No search has been made yet, so the field opens empty. The second search finds it filled
    // with the last text.
    EXPECT_EQ(shownFirst, "");
    EXPECT_EQ(v.TopLine, 60);
    EXPECT_EQ(v.CurLine, 60);
    EXPECT_EQ(v.SearchText, "needle");
    {
        // Searching again from the found line finds nothing; the view stays.
        TModalScript script({TypeAndOk("needle", &shownAgain), PressOk()});
        Command(v, CmSearch);
        ASSERT_EQ(script.seen.size(), 2u);
        EXPECT_EQ(script.seen[1].Kind, TModalKind::MessageBox);
        EXPECT_EQ(script.seen[1].Caption, "エラーメッセージ");
        EXPECT_EQ(script.seen[1].Text, "検索文字列(\"needle\")がありません");
    }
    EXPECT_EQ(shownAgain, "needle");
    EXPECT_EQ(v.CurLine, 60);
    {
        // No other line holds it.
        TModalScript script({PressOk()});
        Command(v, CmSearchBackward);
        ASSERT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].Kind, TModalKind::MessageBox);
    }
    EXPECT_EQ(v.CurLine, 60);
    {
        // Cancel keeps the text.
        TModalScript script({[](TModalInfo& info) { info.Press(IDCANCEL); }});
        Command(v, CmSearch);
    }
    EXPECT_EQ(v.SearchText, "needle");
}

// 63 characters, however many bytes each takes.
TEST(ViewerSearch, TheFieldTakes63Characters) {
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The limit counts characters and not bytes or UTF-16 units. In the last case each repeated
    // character takes four bytes in UTF-8 and two units in UTF-16; counting units would keep 31 of
    // them after the "x" (1 + 31 * 2 = 63), where 62 are expected. The third case fits exactly and
    // must come through whole.
    const Case cases[] = {
        {repeat("a", 70), repeat("a", 63)},
        {repeat("漢", 70), repeat("漢", 63)},
        {repeat("ｶ", 63), repeat("ｶ", 63)},
        {"x" + repeat("\xF0\x9F\x98\x80", 70), "x" + repeat("\xF0\x9F\x98\x80", 62)},
    };
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("S.TXT", "line\n", lcOther));
    TMdlDraw& v = *open.viewer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        {
            // None of the texts occurs in the file, so each search ends in a message box that the
            // second step closes.
            TModalScript script({TypeAndOk(c.typed), PressOk()});
            Command(v, CmSearch);
        }
        EXPECT_EQ(v.SearchText, c.kept);
        // The dialog starts with the whole text again.
        {
            // The first run shows what was kept as search text; this one shows that the field is
            // filled from it without a further cut.
            TModalScript script({TypeAndOk(c.typed, &shown), PressOk()});
            Command(v, CmSearch);
        }
        EXPECT_EQ(shown, c.kept);
    }
}

TEST(ViewerSearch, EmptyTextAndNoLines) {
    TViewerSandbox sandbox(Settings);
    TFileEntry missing;
    missing.FileName = missing.Name = "NONE.TXT";
    missing.Code = lcCpp;
    // The file cannot be opened: told once, then the viewer opens empty.
    SetModalHook([](TModalInfo& info) { info.Press(IDOK); });
    TOpenViewer open(missing);
    SetModalHook({});
    TMdlDraw& v = *open.viewer;
    {
        // Searching forward without a search text asks for nothing; it reports the missing text in
        // a message box.
        TModalScript script({PressOk()});
        Command(v, CmSearchForward);
        ASSERT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].Text, "検索文字列が指定されていません");
        EXPECT_EQ(script.seen[0].Caption, "エラーメッセージ");
    }
    {
        TModalScript script({TypeAndOk("x"), PressOk()});
        Command(v, CmSearch);
        ASSERT_EQ(script.seen.size(), 2u);
        EXPECT_EQ(script.seen[1].Text, "検索文字列(\"x\")がありません");
    }
    // Nothing needs a line that is not there.
    for (unsigned id : {CmLastLine, CmFirstLine, CmSyntaxForward, CmSyntaxBackward, CmLabelList})
        Command(v, id);
    for (unsigned key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR})
        v.EvKeyDown(key, 1, 0);
    v.EvVScroll(SB_THUMBTRACK, 0);
    EXPECT_EQ(v.CurLine, 0);
    EXPECT_EQ(v.TopLine, 0);
    // With no labels to show, the label command creates no dialog.
    EXPECT_EQ(v.LabelDlg, nullptr);
}

TEST(ViewerContextMenu, ItemsFollowTheIndex) {
    TViewerSandbox sandbox(Settings);
    std::string labels;
    for (int i = 0; i < 20; ++i)
        labels += "L" + std::to_string(i) + ":\n\tNOP\n";
    TOpenViewer withIndex(sandbox.Entry("A.ASM", labels, lcAsm));
    TOpenViewer without(sandbox.Entry("O.TXT", "plain\ntext\n", lcOther));

    // Opens the menu in the given way and returns its entries. The hook fills items while open(v)
    // is still running, and End(0) closes the menu with nothing chosen. Separators do not appear
    // among the buttons.
    auto shown = [](TMdlDraw& v, auto open) {
        std::vector<std::pair<int, std::string>> items;
        TModalScript script({[&items](TModalInfo& info) {
            for (const TModalButton& b : info.Buttons)
                items.emplace_back(b.Id, b.Text);
            info.End(0);
        }});
        open(v);
        EXPECT_EQ(script.seen.size(), 1u);
        EXPECT_EQ(script.seen[0].Kind, TModalKind::PopupMenu);
        return items;
    };
    const auto right = [](TMdlDraw& v) { v.EvRButtonDown(MK_RBUTTON, TPoint(30, 40)); };
    const auto escape = [](TMdlDraw& v) { v.EvKeyDown(VK_ESCAPE, 1, 0); };

    using TItems = std::vector<std::pair<int, std::string>>;
    // A file without an index gets no syntax commands, no label list and no label entries. Right
    // click and Escape must bring up the same menu.
    const TItems plain = {{101, "検索"},         {102, "前方検索"},     {103, "後方検索"},
                          {109, "ファイル先頭"}, {110, "ファイル最後"}, {401, "終了"}};
    EXPECT_EQ(shown(*without.viewer, right), plain);
    EXPECT_EQ(shown(*without.viewer, escape), plain);

    TItems full = {{101, "検索"},         {102, "前方検索"},     {103, "後方検索"},
                   {109, "ファイル先頭"}, {110, "ファイル最後"}, {111, "前方構文解析"},
                   {112, "後方構文解析"}, {104, "ラベル一覧"}};
    // Label entries get the ids from 1024 upwards, in file order, and stop after fifteen.
    for (int k = 0; k < 15; ++k)
        full.emplace_back(1024 + k, "L" + std::to_string(k));
    full.emplace_back(401, "終了");
    EXPECT_EQ(shown(*withIndex.viewer, right), full);

    // The separators stand between the groups.
    const auto items = ContextMenuItems(withIndex.viewer->Document().Index());
    std::vector<unsigned> commands;
    for (const auto& item : items)
        commands.push_back(item.Command);
    EXPECT_EQ(commands[3], 0u);
    EXPECT_EQ(commands[6], 0u);
    EXPECT_EQ(commands[10], 0u);
    EXPECT_EQ(commands[26], 0u);
    EXPECT_EQ(commands.size(), 28u);

    // An entry chosen from the menu moves there.
    TMdlDraw& v = *withIndex.viewer;
    {
        TModalScript script({[](TModalInfo& info) { info.Press(1024 + 7); }});
        right(v);
    }
    ASSERT_TRUE(WaitFor([&v] { return v.CurLine == 14; }));
    EXPECT_EQ(v.TopLine, 14);
}

TEST(ViewerContextMenu, ExitClosesTheFrame) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("X.TXT", "a\n", lcOther));
    Command(*open.viewer, CmViewerExit);
    EXPECT_FALSE(open.viewer->IsWindow());
    // The window is gone as soon as the command returns, but the owner may hear of it later, so
    // its count is waited for.
    ASSERT_TRUE(WaitFor([&open] { return open.owner.ViewersGone == 1; }));
}
