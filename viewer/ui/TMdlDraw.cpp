#include "viewer/ui/TMdlDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Cursor.h"
#include "platform/GdiConstants.h"
#include "platform/TClientDC.h"
#include "platform/TDC.h"
#include "select/Profile.h"
#include "viewer/DisplayText.h"
#include "viewer/ViewerSettings.h"
#include "viewer/ViewerTexts.h"

namespace {

// Reaches the viewer through its frame's menu routing; nothing to do here.
constexpr unsigned CmAbout = 2009;

// The end-of-line mark takes the cells of one Shift_JIS double-byte character.
constexpr const char* EndOfLineMark = "↓";
constexpr int EndOfLineMarkCells = 2;

std::string SourceNameOf(const TFileEntry& entry) {
    if (!entry.FileName.empty()) return entry.FileName;
    std::string name = entry.Name + entry.Ext;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TMdlDraw, TWindow)
EV_COMMAND(CmAbout, CmIgnore), END_RESPONSE_TABLE;

TMdlDraw::TMdlDraw(TWindow* parent, const char* title, TModule* module, const TFileEntry& entry)
    : TWindow(parent, title, module), Language(entry.Code), sourceName(SourceNameOf(entry)),
      document(entry.Code) {
    Attr.Style |= WS_VSCROLL;
    TViewerSettings settings = ReadViewerSettings(Profile(), Language);
    TabSize = settings.TabSize;
    const TViewerColors& c = settings.Colors;
    LineColor = TColor(c.LineColor);
    LineBack = TColor(c.LineBack);
    TextColor = TColor(c.TextColor);
    TextBack = TColor(c.TextBack);
    SelectBack = TColor(c.SelectBack);
    ComColor = TColor(c.ComColor);
    CtrlColor = TColor(c.CtrlColor);
    FunctionColor = TColor(c.FunctionColor);

    const TViewerFont& f = settings.Font;
    LogFont = LOGFONT{};
    std::memcpy(LogFont.lfFaceName, f.FaceName.c_str(), f.FaceName.size() + 1);
    LogFont.lfHeight = f.Height;
    LogFont.lfWeight = f.Weight;
    LogFont.lfItalic = static_cast<uint8_t>(f.Italic);
    LogFont.lfWidth = LogFont.lfHeight / 2;
    LogFont.lfCharSet = SHIFTJIS_CHARSET;
    LogFont.lfPitchAndFamily = FIXED_PITCH;
}

TMdlDraw::~TMdlDraw() = default;

int TMdlDraw::RowHeight() const {
    return std::max(LogFont.lfHeight, 1);
}
int TMdlDraw::CellWidth() const {
    return std::max(LogFont.lfWidth, 1);
}

bool TMdlDraw::InView(int line) const {
    return line >= 0 && line < LineCount() && line >= TopLine && line < TopLine + Rows;
}

void TMdlDraw::SetupWindow() {
    TWindow::SetupWindow();
    TextFont = std::make_unique<TFont>(LogFont);
    // The gutter is never italic.
    LogFont.lfItalic = 0;
    GutterFont = std::make_unique<TFont>(LogFont);
    {
        TClientDC dc(*this);
        dc.SelectObject(*TextFont);
        TEXTMETRIC metrics;
        if (dc.GetTextMetrics(metrics) && metrics.tmAveCharWidth > 0)
            LogFont.lfWidth = metrics.tmAveCharWidth;
    }
    SetBkgndColor(TextBack);

    TWaitCursor wait;
    TLoadResult loaded = document.Load(sourceName);
    if (loaded.outOfMemory) MessageBox(OutOfMemoryText, WarningCaption, MB_OK | MB_ICONEXCLAMATION);
    if (loaded.linesLeftOut)
        MessageBox(MaxLinesText(TSourceDocument::MaxLines).c_str(), WarningCaption,
                   MB_OK | MB_ICONEXCLAMATION);
    if (loaded.opened && GetParent() != nullptr)
        GetParent()->SetCaption(ViewerCaption(sourceName, LineCount(), LabelCount()).c_str());
    Invalidate(true);
}

void TMdlDraw::EvSize(unsigned sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    if (size.cy != 0) {
        Rows = size.cy / RowHeight();
        Columns = size.cx / CellWidth();
        SetScrollRange(SB_VERT, 0, LineCount(), false);
        SetScrollPos(SB_VERT, TopLine, true);
    }
    Invalidate(false);
}

// Only the rows in view are painted; below them, down to the bottom of the
// area asked for, the empty-area colour.
void TMdlDraw::Paint(TDC& dc, bool, TRect& rect) {
    dc.SetBkMode(OPAQUE);
    int y = 0;
    for (int i = TopLine; i < LineCount() && i - TopLine < Rows; ++i)
        PaintRow(dc, i, y);
    if (y < rect.bottom)
        dc.FillRect(TRect(0, y, std::max(rect.right, GetClientRect().right), rect.bottom),
                    LineBack);
}

// A row: the gutter, the line's cells (each character at its cell's x, so the
// grid never drifts whatever the font's advances), then the end-of-line mark.
// Everything is drawn on an opaque background, so no erasing is needed.
void TMdlDraw::PaintRow(TDC& dc, int i, int& y) {
    const int w = CellWidth();
    const int h = RowHeight();
    const LineRecord& line = document.Line(i);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(i == CurLine ? SelectBack : TextBack);

    const std::string gutter = GutterText(Language, i + 1, line.depth);
    const int gutterCells = GutterWidth(Language);
    const std::vector<int> gutterDx(gutter.size(), w);
    const TRect gutterRect(0, y, gutterCells * w, y + h);
    dc.SelectObject(*GutterFont);
    dc.SetTextColor(LineColor);
    dc.ExtTextOut(0, y, ETO_OPAQUE, &gutterRect, gutter, gutterDx.data());

    const int x = gutterCells * w;
    const TDisplayText display = DisplayTextOf(line.text, document.Encoding(), TabSize, Columns);
    const TRowKind kind = RowKindOf(display, Language, line.isFunction != 0);
    const TColor color = kind == TRowKind::Function  ? FunctionColor
                         : kind == TRowKind::Comment ? ComColor
                                                     : TextColor;
    std::vector<int> dx(display.cells.size());
    std::transform(display.cells.begin(), display.cells.end(), dx.begin(),
                   [w](int cells) { return cells * w; });
    const TRect textRect(x, y, x + Columns * w, y + h);
    dc.SelectObject(*TextFont);
    dc.SetTextColor(color);
    dc.ExtTextOut(x, y, ETO_OPAQUE, &textRect, display.Utf8(), dx.data());

    const int markX = x + display.endColumn * w;
    const int markDx = EndOfLineMarkCells * w;
    const TRect markRect(markX, y, markX + markDx, y + h);
    dc.SetTextColor(CtrlColor);
    dc.ExtTextOut(markX, y, ETO_OPAQUE, &markRect, EndOfLineMark, &markDx);
    y += h;
}

// The block copy takes the whole client width: the rows reach past the last
// whole column, and a narrower copy would leave a stale strip at the right.
void TMdlDraw::ScrollRowDown() {
    if (Rows < 1) return;
    const int h = RowHeight();
    TClientDC dc(*this);
    const int former = CurLine + 1;
    if (former < LineCount()) {
        int y = (CurLine - TopLine) * h;
        PaintRow(dc, former, y);
    }
    dc.BitBlt(0, h, GetClientRect().Width(), (Rows - 1) * h, dc, 0, 0, SRCCOPY);
    if (TopLine < LineCount()) {
        int y = 0;
        PaintRow(dc, TopLine, y);
    }
}

void TMdlDraw::ScrollRowUp() {
    if (Rows < 1) return;
    const int h = RowHeight();
    TClientDC dc(*this);
    const int former = CurLine - 1;
    if (former >= 0 && former < LineCount()) {
        int y = (CurLine - TopLine) * h;
        PaintRow(dc, former, y);
    }
    dc.BitBlt(0, 0, GetClientRect().Width(), (Rows - 1) * h, dc, 0, h, SRCCOPY);
    const int bottom = TopLine + Rows - 1;
    if (bottom < LineCount()) {
        int y = (Rows - 1) * h;
        PaintRow(dc, bottom, y);
    }
}

void TMdlDraw::RepaintTwoRows(int formerLine) {
    const int h = RowHeight();
    TClientDC dc(*this);
    for (int line : {formerLine, CurLine}) {
        if (!InView(line)) continue;
        int y = (line - TopLine) * h;
        PaintRow(dc, line, y);
    }
}
