/*
 * Shows a count's results in an owner-drawn list. SetupWindow builds the rows, measures the list
 * font and fixes the column edges; a timer tick then starts Run, which passes the rows to
 * CountRows and adds a list item each time progress is reported. An item holds only its row's
 * index, so rows must keep its order once the run has begun. EvDrawItem turns the index back into
 * a row and DrawRow paints it at the edges in figureRight, while CmClip builds its report from the
 * same rows and totals.
 */
#include "count/ui/TExec.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>

#include "count/CountRun.h"
#include "count/Report.h"
#include "count/RowName.h"
#include "lang/Languages.h"
#include "platform/Cursor.h"
#include "platform/TClientDC.h"
#include "platform/TClipboard.h"
#include "platform/TDC.h"
#include "platform/TFont.h"
#include "platform/TListBox.h"
#include "platform/TStatic.h"
#include "resources/ExecDialog.h"
#include "text/CellWidth.h"

namespace {

constexpr unsigned RunTimer = 1;
constexpr unsigned RunDelayMs = 100;
constexpr unsigned StaticTextLimit = 255;
// "%4d " before the name; "%6ld" for a figure.
constexpr int NumberCells = 5;
constexpr int FigureCells = 6;
// A display name: an eight-cell base name and a four-cell extension.
constexpr int MinNameCells = 12;

constexpr std::string_view HeaderText = "番号　ファイル名　　合計　   実行     ｺﾒﾝﾄ     その他";
// Each of these must occur in HeaderText, because SetupWindow searches for it there to place its
// column. The order is that of the figures in DrawRow.
constexpr std::string_view FigureHeadings[] = {"合計", "実行", "ｺﾒﾝﾄ", "その他"};
constexpr const char* TotalsLabelText = " 総行数";

} // namespace

DEFINE_RESPONSE_TABLE1(TExec, TDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(ExecClipButton, CmClip), END_RESPONSE_TABLE;

// EntryCount is clamped to the span: -1 gives no entries, and 50 over a table of 40 gives 40. The
// entries and the font are referred to, not copied, so the caller's table must last until
// SetupWindow has run and the font as long as the dialog. An option is on only when its field is
// exactly 1.
TExec::TExec(TWindow* parent, int resId, const TExecParam& param)
    : TDialog(parent, resId), List(new TListBox(this, ExecList)),
      TotalsLabel(new TStatic(this, ExecTotalsLabel, StaticTextLimit)),
      Header(new TStatic(this, ExecHeader, StaticTextLimit)),
      RunningTotals(new TStatic(this, ExecTotals, StaticTextLimit)),
      entries(param.Entries.first(std::min(
          param.Entries.size(), static_cast<std::size_t>(std::max<int16_t>(param.EntryCount, 0))))),
      options(MakeCountOptions(param.BraceOption == 1, param.LabelOption == 1,
                               param.DataAreaOption == 1, param.DialectIndex)),
      listFont(param.ListFont) {}

const TFont& TExec::ListFont() const {
    return listFont != nullptr ? *listFont : GetDialogFont();
}

void TExec::SetupWindow() {
    TDialog::SetupWindow();
    TotalsLabel->SetText(TotalsLabelText);

    rows = BuildExecRows(entries);
    // The tick arrives through the message loop, so the measurements below are finished before Run
    // draws its first row.
    SetTimer(RunTimer, RunDelayMs);

    TClientDC dc(*this);
    // Without this the metrics would be those of the device context's default font.
    dc.SelectObject(ListFont());
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    charWidth = tm.tmAveCharWidth;
    charHeight = tm.tmHeight;

    // Each figure ends where its heading ends in the header as painted,
    // whatever the list font. Blanks before the figures' headings make room
    // for the longest name, and at least for a whole 12-cell display name,
    // as far as the header holds them; a name still too long is cut.
    TPoint listOrigin{0, 0};
    // The header and the list are separate windows, so header positions are shifted into the
    // list's client coordinates.
    List->ClientToScreen(listOrigin);
    const int headerLeft = Header->GetWindowRect().left - listOrigin.x;
    int wantedCells = MinNameCells;
    for (const TExecRow& row : rows)
        wantedCells = std::max(wantedCells, Utf8Cells(row.Name));
    // Both widths are divisors below, hence the minimum of 1.
    const int w = std::max(charWidth, 1);
    const int blank = std::max(Header->GetTextExtent(" "), 1);
    // Pixels missing before the end of the first heading. With w 8, headerLeft 0, a 12-cell name
    // and a heading ending at 160, the need is (5 + 12 + 1 + 6) * 8 - 160 = 32; blanks 8 wide then
    // give 4.
    const int roomNeeded = (NumberCells + wantedCells + 1 + FigureCells) * w - headerLeft -
                           Header->GetTextExtent(HeaderText.substr(
                               0, HeaderText.find("合計") + FigureHeadings[0].size()));
    const int roomLeft = Header->GetClientRect().Width() - Header->GetTextExtent(HeaderText);
    // Rounds up to whole blanks. A negative need gives 0, and the upper bound is kept from going
    // below 0 because std::clamp requires ordered limits.
    const int blanks =
        std::clamp((roomNeeded + blank - 1) / blank, 0, std::max(roomLeft, 0) / blank);
    std::string header(HeaderText);
    header.insert(header.find("合計"), static_cast<std::size_t>(blanks), ' ');
    Header->SetText(header.c_str());
    // Measured on the padded header, so this has to follow the insertion.
    for (std::size_t i = 0; i < figureRight.size(); ++i) {
        const std::string_view heading = FigureHeadings[i];
        figureRight[i] = headerLeft + Header->GetTextExtent(std::string_view(header).substr(
                                          0, header.find(heading) + heading.size()));
    }
    const int firstFigureLeft = figureRight[0] - FigureCells * w;
    // The reverse of the room calculation: a right edge of 192 with w 8 puts the figure's left at
    // 144, which is 18 cells, less 5 for the number and 1 for the gap, leaving 12.
    nameCells = std::max(firstFigureLeft / w - NumberCells - 1, 0);
}

void TExec::Destroy(int retValue) {
    TDialog::Destroy(retValue);
    List->ClearList();
}

void TExec::EvTimer(unsigned) {
    DefaultProcessing();
    // Killed before the first file is opened: however long the run takes,
    // it happens once.
    KillTimer(RunTimer);
    Run();
}

void TExec::Run() {
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The member totals is assigned only when CountRows returns; until then the running figures
    // come from sofar.
    totals = CountRows(rows, options, [this](std::size_t index, const TLineCounts& sofar) {
        // Nothing is dispatched during the run: the forced repaints are the
        // only progress the user sees.
        const int item = List->AddItemData(index);
        List->SetCaretIndex(item, true);
        // Paints the new item at once through EvDrawItem, from what its row holds at this moment.
        List->UpdateWindow();
        RunningTotals->SetText(RunningTotalsText(sofar).c_str());
        RunningTotals->UpdateWindow();
    });
    SetCursor(previous);
}

void TExec::EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measureInfo) {
    TDialog::EvMeasureItem(ctrlId, measureInfo);
    if (ctrlId == ExecList) measureInfo.itemHeight = static_cast<unsigned>(charHeight);
}

void TExec::EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& drawInfo) {
    TDialog::EvDrawItem(ctrlId, drawInfo);
    if (ctrlId != ExecList) return;
    TDC& dc = drawInfo.DC;
    dc.SelectObject(ListFont());
    // A change of focus alone leaves the text as it is. The bound keeps item data that names no
    // row from indexing past the end.
    if ((drawInfo.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0 &&
        drawInfo.itemData < rows.size())
        DrawRow(dc, static_cast<int>(drawInfo.itemData), drawInfo.rcItem);
    // DrawFocusRect inverts pixels, so a second call on the same rectangle erases the first. That
    // is why a focus change calls it for losing the focus as well as for gaining it.
    if ((drawInfo.itemState & ODS_FOCUS) != 0 || (drawInfo.itemAction & ODA_FOCUS) != 0)
        dc.DrawFocusRect(drawInfo.rcItem);
}

void TExec::DrawRow(TDC& dc, int index, const TRect& rect) {
    const TExecRow& row = rows[static_cast<std::size_t>(index)];
    const int x = rect.left;
    const int y = rect.top;
    char number[32];
    // Rows are numbered from 1. Up to 9999 the text fills exactly the NumberCells reserved in
    // SetupWindow.
    std::snprintf(number, sizeof number, "%4d ", index + 1);
    const std::string name = number + FitRowName(row.Name, nameCells);
    // Such a row shows a note in place of its figures.
    if (!HasOwnClassifier(row.Code)) {
        dc.ExtTextOut(x, y, 0, &rect, name + "    [言語不明]");
        return;
    }
    dc.ExtTextOut(x, y, 0, &rect, name);
    const int64_t figures[] = {row.Counts.Total(), row.Counts.Executable, row.Counts.Comment,
                               row.Counts.Other};
    for (std::size_t i = 0; i < figureRight.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%" PRId64, figures[i]);
        // Right-aligned: a figure 24 pixels wide with its edge at 192 starts at 168.
        dc.ExtTextOut(x + figureRight[i] - dc.GetTextExtent(text).cx, y, 0, &rect, text);
    }
}

void TExec::CmOk() {
    CloseWindow(0);
}

void TExec::CmClip() {
    TClipboard clipboard;
    // Someone else holds the clipboard: nothing changes and nothing is said.
    if (!clipboard.Open(this)) return;
    if (!clipboard.Empty()) return;
    const bool copied = clipboard.SetText(ReportText(rows, totals));
    clipboard.Close();
    // Shown after the clipboard is closed, so that other programs can use it while the message
    // waits.
    if (copied) MessageBox("クリップボードに出力しました", "結果出力", MB_OK | MB_ICONINFORMATION);
}
