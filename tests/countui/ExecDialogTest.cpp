/*
 * Drives the count's result dialog as a user would and checks what it shows, copies and leaves
 * behind. Run opens the dialog modally, waits in the modal hook until the expected rows are in the
 * list, and then hands the dialog to the test's callback. The callback copies what it needs into
 * locals and must end by closing the dialog, since Execute returns only after that and the dialog
 * object is gone once Run returns. Text is read from the controls and the clipboard, while layout
 * is judged from inked pixels in grabbed images. Message boxes opened on the way are recorded in
 * the fixture.
 */
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/ui/TExec.h"
#include "lang/Languages.h"
#include "platform/Cursor.h"
#include "platform/TClipboard.h"
#include "platform/TFont.h"
#include "platform/TListBox.h"
#include "platform/TStatic.h"
#include "platform/qt/WindowImpl.h"
#include "resources/ExecDialog.h"
#include "tests/common/EventLoop.h"

#include "CountUiFixture.h"

namespace {

// The heading line without the extra ordinary blanks that may stand before the first figure's
// heading; the test cuts those out before it compares.
constexpr const char* HeaderText = "番号　ファイル名　　合計　   実行     ｺﾒﾝﾄ     その他";

struct TSeenBox {
    std::string Caption;
    std::string Text;
};

class ExecDialogTest : public TCountUiTest {
protected:
    TExecParam Param(const std::vector<TFileEntry>& entries) {
        TExecParam param;
        param.EntryCount = static_cast<int16_t>(entries.size());
        // Passes the address of the fixture's font, so a test that wants another size replaces
        // font before it calls Run.
        param.ListFont = &font;
        param.Entries = entries;
        return param;
    }

    // Runs the dialog; once every row is on screen, user(dialog) acts. Message
    // boxes are noted and answered with OK.
    int Run(const TExecParam& param, const std::function<void(TExec&)>& user) {
        TExec dialog(&owner, ExecDialog, param);
        // Entries beyond EntryCount are left out, as the dialog is expected to leave them out.
        const auto counted = param.Entries.first(static_cast<std::size_t>(param.EntryCount));
        // The number of rows to wait for: the selected entries, at most 512. With A, SKIP and B,
        // where SKIP has Selected 0, it is 2.
        const std::size_t expected = std::min<std::size_t>(
            512, std::count_if(counted.begin(), counted.end(),
                               [](const TFileEntry& e) { return e.Selected == 1; }));
        // The hook is entered for the dialog and again for a message box that a command opens
        // while user is still running. The message box branch returns early, so user is not
        // started a second time.
        SetModalHook([&](TModalInfo& info) {
            if (info.Kind == TModalKind::MessageBox) {
                boxes.push_back({info.Caption, info.Text});
                info.Press(IDOK);
                return;
            }
            seenCaption = info.Caption;
            // The rows appear while events are processed, so the callback would see a partly
            // filled list without this wait.
            EXPECT_TRUE(
                WaitFor([&] { return dialog.List->GetCount() == static_cast<int>(expected); }));
            user(dialog);
        });
        const int result = dialog.Execute();
        // Read after the modal loop has ended but while the dialog object still exists. A count of
        // 0 shows that the list was emptied on closing; the initial -1 can only mean that no run
        // got this far.
        listAfterClose = dialog.List->GetCount();
        return result;
    }

    // True when the list shows ink in character cell `cell` of item `row`
    // (the item's top and bottom pixel rows are left out: the focus
    // rectangle lies there).
    static bool Ink(TExec& dialog, int row, int cell) {
        TRect item;
        if (!dialog.List->GetItemRect(row, item)) return false;
        // The grabbed image includes the widget's border, while item rectangles are relative to
        // the client area inside it. The fixed pixel format makes the low 24 bits plain colour for
        // the comparisons with white.
        const QImage screen = TWindowImpl::WidgetOf(*dialog.List)
                                  ->grab()
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        // The client area starts inside the border, where white begins.
        int border = 0;
        // Walks down the diagonal to the first white pixel, at most 8 steps. The result is added
        // to both coordinates below.
        while (border < 8 && (screen.pixel(border, border) & 0xFFFFFFu) != 0xFFFFFFu)
            ++border;
        const int w = dialog.CharWidth();
        // The outer pixel columns of the cell are skipped too, so that a neighbour's glyph
        // touching the edge does not count. With a width of 8, cell 3 is searched from 25 to 30
        // pixels right of the item's left edge.
        for (int y = item.top + 1; y < item.bottom - 1; ++y)
            for (int x = item.left + cell * w + 1; x < item.left + (cell + 1) * w - 1; ++x)
                if ((screen.pixel(x + border, y + border) & 0xFFFFFFu) != 0xFFFFFFu) return true;
        return false;
    }

    TFont font{"IPAGothic", 16};
    std::vector<TSeenBox> boxes;
    std::string seenCaption;
    int listAfterClose = -1;
};

TEST_F(ExecDialogTest, TwoFilesOnScreenInTheTotalsAndOnTheClipboard) {
    dir.Write("A.C", Lines("x;", 10) + Lines("// c", 5));
    dir.Write("B.C", Lines("x;", 20) + Lines("}", 3));
    const std::vector<TFileEntry> entries{Entry("A", ".C", lcCpp), Entry("SKIP", ".C", lcCpp, 0),
                                          Entry("B", ".C", lcCpp)};
    TExecParam param = Param(entries);
    // With this option set, the three lone braces of B.C are expected as the third figure, {20, 0,
    // 3}.
    param.BraceOption = 1;
    std::string header, label, totals;
    std::vector<TLineCounts> counts;
    std::optional<std::string> clip;
    bool openAfterCopy = false;
    const int result = Run(param, [&](TExec& dialog) {
        header = dialog.Header->GetText();
        label = dialog.TotalsLabel->GetText();
        totals = dialog.RunningTotals->GetText();
        for (const TExecRow& row : dialog.Rows())
            counts.push_back(row.Counts);
        // The copy and its message box, which the hook answers, are over when SendMessage returns,
        // so the clipboard can be read at once.
        dialog.SendMessage(WM_COMMAND, ExecClipButton);
        clip = TClipboard::GetText();
        openAfterCopy = dialog.IsWindow();
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seenCaption, "カウント結果");
    // Blanks before the figures' headings may make room for the names.
    const std::size_t figures = header.find("合計");
    ASSERT_NE(figures, std::string::npos);
    // The position just after the last character that is not an ordinary blank. Full-width blanks
    // are multi-byte characters and stay part of the heading. Adding 1 to the last byte's index
    // keeps a UTF-8 character whole.
    const std::size_t names = header.find_last_not_of(' ', figures - 1) + 1;
    EXPECT_EQ(header.substr(0, names) + header.substr(figures), HeaderText);
    EXPECT_EQ(label, " 総行数");
    // Four figures, each right-aligned in 11 cells: 15 + 23 = 38 lines in total, then 30, 5 and 3.
    EXPECT_EQ(totals, "         38         30          5          3");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], (TLineCounts{10, 5, 0}));
    EXPECT_EQ(counts[1], (TLineCounts{20, 0, 3}));
    EXPECT_EQ(counts[0].Total(), 15);
    EXPECT_EQ(counts[1].Total(), 23);
    // The rows are numbered by their place in the list, not by their entry, so B is 2 although the
    // unselected SKIP stands between them.
    EXPECT_EQ(clip, "Kelvano for Windows Ver 1.07\n"
                    "\n"
                    "番号 ファイル名    合計    実行    ｺﾒﾝﾄ    その他\n"
                    "---- ------------  ------- ------- ------- -------\n"
                    "   1 A       .C          15      10       5       0\n"
                    "   2 B       .C          23      20       0       3\n"
                    "---- ------------  ------- ------- ------- -------\n"
                    "                        38      30       5       3\n");
    EXPECT_TRUE(openAfterCopy);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "結果出力");
    EXPECT_EQ(boxes[0].Text, "クリップボードに出力しました");
    EXPECT_EQ(listAfterClose, 0);
}

TEST_F(ExecDialogTest, RowsFollowTheDrawingRule) {
    dir.Write("A.C", Lines("x;", 10) + Lines("// c", 5));
    dir.Write("README", Lines("x;", 7));
    // GONE.C was listed, then removed: a row of zeros, and nothing is said.
    const std::vector<TFileEntry> entries{Entry("A", ".C", lcCpp), Entry("README", "", lcOther),
                                          Entry("PROG", ".EXE", lcProgram),
                                          Entry("GONE", ".C", lcCpp)};
    // Ink per character cell of "%4d %s", or "%4d %s    [言語不明]" (at 20
    // pixels the cells' ink no longer falls inside the average width's grid:
    // FiguresStandUnderTheirHeadings looks at that size).
    const std::vector<std::string> expected{
        "   x x       xx",                 // "   1 A       .C  "
        "   x xxxxxx  x       xxxxxxxxxx", // "   2 README  .       [言語不明]"
        "   x xxxx    xxxx    xxxxxxxxxx", // "   3 PROG    .EXE    [言語不明]"
        "   x xxxx    xx",                 // "   4 GONE    .C  "
    };
    // Four cells for the number, one blank and a 12-cell name. Cells from here on hold figures in
    // counted rows and are not compared there.
    const int nameEnd = 17;
    for (const int height : {12, 16}) {
        SCOPED_TRACE(height);
        // Param passes the address of this member, so it is replaced between runs, when no dialog
        // is using it.
        font = TFont("IPAGothic", height);
        std::vector<std::string> ink;
        std::vector<int> heights;
        int charHeight = 0;
        std::vector<TLineCounts> counts;
        Run(Param(entries), [&](TExec& dialog) {
            charHeight = dialog.CharHeight();
            for (int row = 0; row < 4; ++row) {
                heights.push_back(dialog.List->GetItemHeight(row));
                counts.push_back(dialog.Rows()[static_cast<std::size_t>(row)].Counts);
                std::string cells;
                // Rows with figures are read up to the end of the name. The others are read over
                // 40 cells, enough for 17 cells of number and name, 4 blanks and the 10-cell note.
                const bool figures =
                    HasOwnClassifier(dialog.Rows()[static_cast<std::size_t>(row)].Code);
                for (int cell = 0; cell < (figures ? nameEnd : 40); ++cell)
                    cells += Ink(dialog, row, cell) ? 'x' : ' ';
                // Trailing blanks are cut to match the expected strings. For a row without ink the
                // search gives npos, and adding 1 wraps it to 0, an empty string.
                ink.push_back(cells.substr(0, cells.find_last_not_of(' ') + 1));
            }
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(charHeight, font.GetTextMetrics().tmHeight);
        EXPECT_EQ(heights, std::vector<int>(4, charHeight));
        // The seven lines of README are not counted, because its language code is lcOther; zeros
        // are expected there as for the removed file.
        EXPECT_EQ(counts, (std::vector<TLineCounts>{{10, 5, 0}, {}, {}, {}}));
        EXPECT_EQ(ink, expected);
    }
    EXPECT_TRUE(boxes.empty());
}

// Columns of ink, left to right, in the rows top to bottom - 1 of the dialog's
// image: runs of inked columns split where at least gap columns are bare.
std::vector<std::pair<int, int>> InkRuns(const QImage& image, int left, int right, int top,
                                         int bottom, int gap) {
    // The top left pixel defines what counts as bare, so the caller has to choose an area whose
    // corner has no ink.
    const QRgb background = image.pixel(left, top);
    std::vector<std::pair<int, int>> runs;
    // Starting at gap lets the very first inked column open a run, however close it is to the left
    // edge.
    int bare = gap;
    for (int x = left; x < right; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            ink = image.pixel(x, y) != background;
        // With a gap of 3 and ink in columns 2, 3, 6 and 10, the two bare columns 4 and 5 are
        // bridged and give {2, 6}; the three from 7 to 9 split, giving {10, 10}. Both ends of a
        // run are inked columns.
        if (!ink) {
            ++bare;
            continue;
        }
        if (bare >= gap || runs.empty())
            runs.push_back({x, x});
        else
            runs.back().second = x;
        bare = 0;
    }
    return runs;
}

// Whatever the list font and however long a name, each figure ends under the
// end of its heading, a 12-cell display name stands whole and a long name is
// cut before the first figure.
TEST_F(ExecDialogTest, FiguresStandUnderTheirHeadings) {
    // The figures differ in width, so that only right alignment can satisfy the test. The second
    // file gives 357, 12, 345 and 0, and the total of the first has four digits.
    dir.Write("SHORT.C", Lines("x;", 1234) + Lines("// c", 5) + Lines("}", 3));
    dir.Write("A_VERY_LONG_NAME_OF_A_MODULE.C", Lines("x;", 12) + Lines("// c", 345));
    const std::vector<TFileEntry> entries{Entry("SHORT", ".C", lcCpp),
                                          Entry("A_VERY_LONG_NAME_OF_A_MODULE", ".C", lcCpp)};
    for (const int height : {12, 16, 20}) {
        SCOPED_TRACE(height);
        font = TFont("IPAGothic", height);
        std::vector<std::pair<int, int>> headings;
        std::vector<std::vector<std::pair<int, int>>> rows;
        int charWidth = 0;
        Run(Param(entries), [&](TExec& dialog) {
            charWidth = dialog.CharWidth();
            QWidget* window = TWindowImpl::WidgetOf(dialog);
            // The whole dialog is grabbed at once, so that header and list can be compared in the
            // same pixel coordinates.
            const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QWidget* header = TWindowImpl::WidgetOf(*dialog.Header);
            const QRect h(header->mapTo(window, QPoint(0, 0)), header->size());
            // Ten bare pixels separate two headings; smaller gaps between characters stay inside
            // one run.
            headings = InkRuns(image, h.left(), h.right(), h.top(), h.bottom(), 10);
            TPoint client{0, 0};
            // Item rectangles start at the list's client area. Its origin goes to the screen and
            // back into the dialog's coordinates, which takes the list's border into account.
            dialog.List->ClientToScreen(client);
            const QPoint origin = window->mapFromGlobal(QPoint(client.x, client.y));
            for (int row = 0; row < 2; ++row) {
                TRect item;
                dialog.List->GetItemRect(row, item);
                // One pixel is left out on every side because the focus rectangle would otherwise
                // be ink. Half a character width is enough to split at a blank cell without
                // splitting between adjoining letters.
                rows.push_back(InkRuns(image, origin.x() + item.left + 1,
                                       origin.x() + item.right - 1, origin.y() + item.top + 1,
                                       origin.y() + item.bottom - 1, dialog.CharWidth() / 2));
            }
            dialog.SendMessage(WM_COMMAND, IDOK);
        });
        // The row number, the name and four figures.
        ASSERT_EQ(headings.size(), 6u);
        // "SHORT   .C" whole: three blank cells between "SHORT" and ".C".
        ASSERT_GE(rows[0].size(), 3u);
        // Run 0 is the row number, run 1 is SHORT and run 2 is the extension. The bound is two
        // cells rather than three, which leaves room for glyphs that do not fill their cells
        // exactly.
        EXPECT_GT(rows[0][2].first - rows[0][1].second, 2 * charWidth);
        for (const auto& runs : rows) {
            ASSERT_GE(runs.size(), 6u);
            for (std::size_t i = 0; i < 4; ++i) {
                // Figures are taken from the end of the row, because a name with a blank before
                // its extension makes more than one run. Their headings start at index 2, after
                // those of the number and the name.
                const auto figure = runs[runs.size() - 4 + i];
                const auto heading = headings[2 + i];
                // The right edges may differ by 3 pixels, since digits and heading characters
                // leave different margins in their cells.
                EXPECT_NEAR(figure.second, heading.second, 3) << "column " << i;
            }
            // The name ends before the first figure begins.
            EXPECT_LT(runs[runs.size() - 5].second, runs[runs.size() - 4].first);
        }
    }
}

// A name with a line feed or an escape sequence is one row of the copied
// report, written as kvocount writes it.
TEST_F(ExecDialogTest, ControlCharactersInNamesAreEscapedOnTheClipboard) {
    dir.Write("A\nB.C", Lines("x;", 2));
    dir.Write("\x1b[2J.C", Lines("x;", 3));
    const std::vector<TFileEntry> entries{Entry("A\nB", ".C", lcCpp),
                                          Entry("\x1b[2J", ".C", lcCpp)};
    std::optional<std::string> clip;
    Run(Param(entries), [&](TExec& dialog) {
        dialog.SendMessage(WM_COMMAND, ExecClipButton);
        clip = TClipboard::GetText();
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->find('\x1b'), std::string::npos);
    // The blanks come from the raw name: three characters padded to eight leave five blanks after
    // the escaped form. The escaped second name with its padding is two characters longer, yet the
    // figures of both rows end in the same column.
    EXPECT_NE(clip->find("\n   1 A\\nB     .C             2       2       0       0\n"),
              std::string::npos)
        << *clip;
    EXPECT_NE(clip->find("\n   2 \\x1b[2J    .C           3       3       0       0\n"),
              std::string::npos)
        << *clip;
}

TEST_F(ExecDialogTest, EscapeCopiesAndTheDialogStays) {
    dir.Write("A.C", Lines("x;", 2));
    const std::vector<TFileEntry> entries{Entry("A", ".C", lcCpp)};
    std::optional<std::string> clip;
    bool open = false;
    const int result = Run(Param(entries), [&](TExec& dialog) {
        // Escape must act as the copy button here, not as a way out. The key is handled before
        // keyClick returns, so the clipboard and the open state can be read directly after it.
        QTest::keyClick(TWindowImpl::WidgetOf(dialog), Qt::Key_Escape);
        clip = TClipboard::GetText();
        open = dialog.IsWindow();
        QTest::keyClick(TWindowImpl::WidgetOf(dialog), Qt::Key_Return);
    });
    EXPECT_TRUE(open);
    ASSERT_TRUE(clip.has_value());
    EXPECT_NE(clip->find("   1 A       .C           2       2       0       0\n"),
              std::string::npos);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(listAfterClose, 0);
}

TEST_F(ExecDialogTest, ABusyClipboardChangesNothingAndSaysNothing) {
    dir.Write("A.C", Lines("x;", 2));
    const std::vector<TFileEntry> entries{Entry("A", ".C", lcCpp)};
    {
        // Puts a known text on the clipboard. The block ends this object's life before the run,
        // because another one has to open the clipboard there.
        TClipboard clipboard;
        ASSERT_TRUE(clipboard.Open(nullptr));
        clipboard.Empty();
        clipboard.SetText("before");
    }
    std::optional<std::string> clip;
    const int result = Run(Param(entries), [&](TExec& dialog) {
        // Keeps the clipboard open during the copy command, so that the dialog's own attempt finds
        // it taken. It is closed before the text is read back, to keep the holder out of the
        // check's way.
        TClipboard holder;
        ASSERT_TRUE(holder.Open(nullptr));
        dialog.SendMessage(WM_COMMAND, ExecClipButton);
        holder.Close();
        clip = TClipboard::GetText();
        dialog.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(clip, "before");
    EXPECT_TRUE(boxes.empty());
    // Closing by the window's Close gives 2; the list is emptied all the same.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(listAfterClose, 0);
}

TEST_F(ExecDialogTest, TheRunHappensOnceAndLeavesTheCursorAsItWas) {
    // Sixty rows are meant to be more than the list can show, so the last one is in view only if
    // the list has followed the count. Together they hold 60 * 2000 = 120000 lines.
    constexpr int Files = 60;
    std::vector<TFileEntry> entries;
    for (int i = 0; i < Files; ++i) {
        const std::string name = "F" + std::to_string(i);
        dir.Write(name + ".C", Lines("x;", 2000));
        entries.push_back(Entry(name, ".C", lcCpp));
    }
    // Gives the cursor a known shape before the run, which the check at the end compares with.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    int count = 0, caret = -1;
    bool lastInView = false;
    HCURSOR after;
    TLineCounts totals;
    std::string totalsText;
    Run(Param(entries), [&](TExec& dialog) {
        // Long after the timer's period, nothing has been counted twice.
        RunTimerTicks(100, 4);
        count = dialog.List->GetCount();
        caret = dialog.List->GetCaretIndex();
        // The item's top edge must lie inside the client area; its bottom may be cut off.
        TRect item;
        // At least partly in view.
        lastInView = dialog.List->GetItemRect(Files - 1, item) && item.top >= 0 &&
                     item.top < dialog.List->GetClientRect().bottom;
        totals = dialog.Totals();
        totalsText = dialog.RunningTotals->GetText();
        // SetCursor returns the cursor that was in force, so setting the arrow again is how the
        // current one is read.
        after = SetCursor(LoadCursor(nullptr, IDC_ARROW));
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(count, Files);
    EXPECT_EQ(caret, Files - 1);
    EXPECT_TRUE(lastInView);
    EXPECT_EQ(totals, (TLineCounts{Files * 2000, 0, 0}));
    EXPECT_EQ(totalsText, "     120000     120000          0          0");
    EXPECT_EQ(after.Shape, IDC_ARROW);
}

TEST_F(ExecDialogTest, OnlyTheEntriesOfTheCountAreLookedAt) {
    dir.Write("A.C", Lines("x;", 1));
    dir.Write("B.C", Lines("x;", 1));
    const std::vector<TFileEntry> entries{Entry("A", ".C", lcCpp), Entry("B", ".C", lcCpp)};
    TExecParam param = Param(entries);
    // The array still holds two entries. Run waits for one row because of this count, and the
    // check then looks at the dialog's own rows, not just at the list.
    param.EntryCount = 1;
    std::size_t rows = 0;
    Run(param, [&](TExec& dialog) {
        rows = dialog.Rows().size();
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(rows, 1u);
}

} // namespace
