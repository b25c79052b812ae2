/*
 * Shows a loaded source file on a grid of cells and turns input into moves through it. The
 * constructor takes colours and font from the settings, and SetupWindow makes the fonts and loads
 * the document. Handlers that move the view pass a snapshot from State() to the navigation rules
 * and hand the resulting step to Apply, which stores TopLine and CurLine before it repaints. The
 * row painters depend on that order, because they read the new position. Rows and Columns follow
 * from the client size and the font's cell, so a change of either recomputes them.
 */
#include "viewer/ui/TMdlDraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Cursor.h"
#include "platform/GdiConstants.h"
#include "platform/KeyState.h"
#include "platform/TClientDC.h"
#include "platform/TDC.h"
#include "platform/TInputDialog.h"
#include "platform/TPopupMenu.h"
#include "resources/LabelDialog.h"
#include "resources/ViewerCommands.h"
#include "settings/Profile.h"
#include "settings/SettingsKeys.h"
#include "viewer/DisplayText.h"
#include "viewer/NavigationTexts.h"
#include "viewer/SyntaxJump.h"
#include "viewer/TextSearch.h"
#include "viewer/ViewNavigation.h"
#include "viewer/ViewerSettings.h"
#include "viewer/ViewerTexts.h"
#include "viewer/ui/ContextMenuItems.h"
#include "viewer/ui/TLabel.h"

namespace {

// Reaches the viewer through its frame's menu routing; nothing to do here.
constexpr unsigned CmAbout = 2009;

// The end-of-line mark takes the cells of one Shift_JIS double-byte character.
constexpr const char* EndOfLineMark = "↓";
constexpr int EndOfLineMarkCells = 2;

// Without a FileName the name is joined from Name and Ext and every space is dropped, inner ones
// too: "AB  " and ".C " give "AB.C".
std::string SourceNameOf(const TFileEntry& entry) {
    if (!entry.FileName.empty()) return entry.FileName;
    std::string name = entry.Name + entry.Ext;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

// Each colour command picks one field and stores it under its key.
struct TColorCommand {
    unsigned Id;
    TColor TMdlDraw::*Field;
    const char* Key;
};

// ChooseColor finds its row here by command id. A new colour command needs a row here as well as
// an entry in the response table; without the row the command does nothing.
constexpr TColorCommand ColorCommands[] = {
    {CmLineColor, &TMdlDraw::LineColor, Settings::LineColor.Key},
    {CmLineBack, &TMdlDraw::LineBack, Settings::LineBack.Key},
    {CmTextColor, &TMdlDraw::TextColor, Settings::TextColor.Key},
    {CmTextBack, &TMdlDraw::TextBack, Settings::TextBack.Key},
    {CmSelectBack, &TMdlDraw::SelectBack, Settings::SelectBack.Key},
    {CmComColor, &TMdlDraw::ComColor, Settings::ComColor.Key},
    {CmCtrlColor, &TMdlDraw::CtrlColor, Settings::CtrlColor.Key},
    {CmFunctionColor, &TMdlDraw::FunctionColor, Settings::Function.Key},
};

// One table of custom colours for every viewer of the run; never stored.
TColor* ProgramCustomColors() {
    static TColor colors[CustomColorCount] = {};
    // The initialiser of a static runs once, so the greys are copied in at the first call only,
    // and colours changed later are not overwritten when another viewer opens.
    static const bool filled = [] {
        const auto greys = CustomColorGreys();
        std::copy(greys.begin(), greys.end(), colors);
        return true;
    }();
    (void)filled;
    return colors;
}

} // namespace

// The colour commands use the form that passes the id, so that one handler can tell which field is
// meant.
DEFINE_RESPONSE_TABLE1(TMdlDraw, TWindow)
EV_COMMAND(CmAbout, Ignore), EV_COMMAND(CmSearch, SearchWithInput),
    EV_COMMAND(CmSearchForward, SearchForward), EV_COMMAND(CmSearchBackward, SearchBackward),
    EV_COMMAND(CmLabelList, OpenLabelList), EV_COMMAND(CmHalfPage, UseHalfPage),
    EV_COMMAND(CmFullPage, UseFullPage), EV_COMMAND(CmTabSize4, UseTabSize4),
    EV_COMMAND(CmTabSize8, UseTabSize8), EV_COMMAND(CmFirstLine, GoFirstLine),
    EV_COMMAND(CmLastLine, GoLastLine), EV_COMMAND(CmSyntaxForward, JumpForward),
    EV_COMMAND(CmSyntaxBackward, JumpBackward), EV_COMMAND_AND_ID(CmLineColor, ChooseColor),
    EV_COMMAND_AND_ID(CmLineBack, ChooseColor), EV_COMMAND_AND_ID(CmTextColor, ChooseColor),
    EV_COMMAND_AND_ID(CmTextBack, ChooseColor), EV_COMMAND_AND_ID(CmSelectBack, ChooseColor),
    EV_COMMAND_AND_ID(CmComColor, ChooseColor), EV_COMMAND_AND_ID(CmCtrlColor, ChooseColor),
    EV_COMMAND_AND_ID(CmFunctionColor, ChooseColor), EV_COMMAND(CmViewerFont, ChooseFont),
    EV_COMMAND(CmViewerExit, Exit), END_RESPONSE_TABLE;

// LogFont is a reference into FontData, so the viewer and the font dialog work on one and the same
// description. The document only learns its language here; SetupWindow reads the file.
TMdlDraw::TMdlDraw(TWindow* parent, const char* title, TModule* module, const TFileEntry& entry)
    : TWindow(parent, title, module), Language(entry.Code), LogFont(FontData.LogFont),
      sourceName(SourceNameOf(entry)), document(entry.Code) {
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

    ColorData.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP;
    ColorData.CustColors = ProgramCustomColors();

    const TViewerFont& f = settings.Font;
    LogFont = LOGFONT{};
    std::memcpy(LogFont.lfFaceName, f.FaceName.c_str(), f.FaceName.size() + 1);
    LogFont.lfHeight = f.Height;
    LogFont.lfWeight = f.Weight;
    LogFont.lfItalic = static_cast<uint8_t>(f.Italic);
    // A provisional width, 8 for a height of 16. MakeFonts asks for the font with it, then puts
    // the measured average in its place.
    LogFont.lfWidth = LogFont.lfHeight / 2;
    LogFont.lfCharSet = SHIFTJIS_CHARSET;
    LogFont.lfPitchAndFamily = FIXED_PITCH;
    FontData.Flags =
        CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
    FontData.Color = TColor(1, 1, 1);
    FontData.Style = fontStyle;
    FontData.FontType = SCREEN_FONTTYPE;
    FontData.SizeMin = FontData.SizeMax = 0;
}

TMdlDraw::~TMdlDraw() = default;

// At least 1, because the client height is divided by it to get Rows. CellWidth keeps the same
// floor for Columns.
int TMdlDraw::RowHeight() const {
    return std::max(LogFont.lfHeight, 1);
}
int TMdlDraw::CellWidth() const {
    return std::max(LogFont.lfWidth, 1);
}

bool TMdlDraw::InView(int line) const {
    return line >= 0 && line < LineCount() && line >= TopLine && line < TopLine + Rows;
}

TViewState TMdlDraw::State() const {
    return {LineCount(), Rows, TopLine, CurLine, HalfPage};
}

// Message boxes and dialogs are owned by the frame where there is one; a viewer without a parent
// owns them itself.
TWindow& TMdlDraw::Frame() {
    return GetParent() != nullptr ? *GetParent() : *this;
}

// The text font as described; the gutter's from the same description but
// never italic. The cell width is the text font's average character width.
void TMdlDraw::MakeFonts() {
    TextFont = std::make_unique<TFont>(LogFont);
    LOGFONT gutter = LogFont;
    gutter.lfItalic = 0;
    GutterFont = std::make_unique<TFont>(gutter);
    TClientDC dc(*this);
    dc.SelectObject(*TextFont);
    TEXTMETRIC metrics;
    // If the measuring fails, the width that the caller set beforehand stays.
    if (dc.GetTextMetrics(metrics) && metrics.tmAveCharWidth > 0)
        LogFont.lfWidth = metrics.tmAveCharWidth;
}

void TMdlDraw::SetupWindow() {
    TWindow::SetupWindow();
    // The fonts are made while lfItalic still holds the stored setting. Clearing it first would
    // show an italic font upright.
    MakeFonts();
    // The font dialog starts upright whatever the settings say.
    LogFont.lfItalic = 0;
    SetBkgndColor(TextBack);

    TWaitCursor wait;
    TLoadResult loaded = document.Load(sourceName);
    if (!loaded.opened)
        MessageBox(OpenFailedText(sourceName, loaded.reason).c_str(), WarningCaption,
                   MB_OK | MB_ICONEXCLAMATION);
    if (loaded.outOfMemory) MessageBox(OutOfMemoryText, WarningCaption, MB_OK | MB_ICONEXCLAMATION);
    if (loaded.storeFull)
        MessageBox(MaxLinesText(TSourceDocument::MaxLines).c_str(), WarningCaption,
                   MB_OK | MB_ICONEXCLAMATION);
    // Only an opened file sets the caption, and only after loading, since the caption carries the
    // line and label counts.
    if (loaded.opened && GetParent() != nullptr)
        GetParent()->SetCaption(ViewerCaption(sourceName, LineCount(), LabelCount()).c_str());
    Invalidate(true);
}

// Commands that come from no control are looked at first: CmIndexEntry + k shows the line of index
// entry k, so CmIndexEntry + 3 goes to entry 3. Anything not taken here goes on to the response
// table through the base class.
bool TMdlDraw::EvCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    if (control == nullptr) {
        const unsigned k = id - CmIndexEntry;
        // The subtraction above is unsigned and wraps for an id below CmIndexEntry, so the id
        // itself is tested too.
        if (id >= CmIndexEntry && k < static_cast<unsigned>(LabelCount())) {
            Apply(ShowLineFirst(State(), document.Index().EntryAt(static_cast<int>(k))->line));
            return true;
        }
        if (id == CmLabelListClosed) {
            // Forgetting the pointer is what lets OpenLabelList open a new list.
            LabelDlg = nullptr;
            return true;
        }
    }
    return TWindow::EvCommand(id, control, notifyCode);
}

void TMdlDraw::Apply(const TViewStep& step) {
    // Kept before CurLine is overwritten, because the row that loses the highlight has to be
    // repainted as well.
    const int former = CurLine;
    TopLine = step.State.TopLine;
    CurLine = step.State.CurLine;
    lastRepaint = step.Repaint;
    switch (step.Repaint) {
    case TRepaint::None:
        break;
    case TRepaint::TwoRows:
        RepaintTwoRows(former);
        break;
    case TRepaint::ScrollUp:
        ScrollRowUp();
        break;
    case TRepaint::ScrollDown:
        ScrollRowDown();
        break;
    case TRepaint::Full:
        // No erasing: Paint covers the area with opaque rows and a fill below them, and erasing
        // first would only flicker.
        Invalidate(false);
        break;
    }
}

// Shift is read from the event being handled, so a Shift let go in another
// window never leaves Up and Down jumping here.
void TMdlDraw::EvKeyDown(unsigned key, unsigned, unsigned) {
    // The press of Shift itself may come without the Shift state.
    ShiftDown = key == VK_SHIFT || GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_NEXT:
        Apply(PageDown(State()));
        break;
    case VK_PRIOR:
        Apply(PageUp(State()));
        break;
    case VK_UP:
        if (ShiftDown)
            SyntaxJump(false);
        else
            Apply(LineUp(State()));
        break;
    case VK_DOWN:
        if (ShiftDown)
            SyntaxJump(true);
        else
            Apply(LineDown(State()));
        break;
    // Escape opens the context menu at the top left corner of the client area.
    case VK_ESCAPE:
        ContextMenu(TPoint(0, 0));
        break;
    default:
        break;
    }
    // Keys leave the scroll box at the current line, while the thumb and the wheel set it to the
    // top line. The position is set only while the window still exists.
    if (IsWindow()) SetScrollPos(SB_VERT, CurLine, true);
}

void TMdlDraw::EvKeyUp(unsigned key, unsigned, unsigned) {
    DefaultProcessing();
    if (key == VK_SHIFT) ShiftDown = false;
}

// Arrow and page clicks take the same path as the keys. EvKeyDown reads the Shift state itself, so
// an arrow clicked with Shift held makes a syntax jump instead of moving by a line.
void TMdlDraw::EvVScroll(unsigned scrollCode, unsigned thumbPos) {
    TWindow::EvVScroll(scrollCode, thumbPos);
    switch (scrollCode) {
    case SB_LINEUP:
        EvKeyDown(VK_UP, 1, 0);
        break;
    case SB_LINEDOWN:
        EvKeyDown(VK_DOWN, 1, 0);
        break;
    case SB_PAGEUP:
        EvKeyDown(VK_PRIOR, 1, 0);
        break;
    case SB_PAGEDOWN:
        EvKeyDown(VK_NEXT, 1, 0);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        const TViewStep step = ThumbTo(State(), thumbPos);
        // A step with nothing to repaint is dropped before Apply, so LastRepaint still tells of
        // the move before it.
        if (step.Repaint == TRepaint::None) break;
        Apply(step);
        SetScrollPos(SB_VERT, TopLine, true);
        break;
    }
    default:
        break;
    }
}

void TMdlDraw::EvMouseWheel(unsigned, int zDelta, const TPoint&) {
    const TViewStep step = WheelBy(State(), wheel.Lines(zDelta));
    if (step.Repaint == TRepaint::None) return;
    Apply(step);
    SetScrollPos(SB_VERT, TopLine, true);
}

void TMdlDraw::EvRButtonDown(unsigned modKeys, const TPoint& point) {
    TWindow::EvRButtonDown(modKeys, point);
    ContextMenu(point);
}

void TMdlDraw::EvClose() {
    TWindow::EvClose();
    // The base handler may already have destroyed the window, so it is destroyed here only if it
    // is still there.
    if (IsWindow()) Destroy(0);
}

void TMdlDraw::ContextMenu(const TPoint& point) {
    TPopupMenu menu;
    for (const TContextMenuItem& item : ContextMenuItems(document.Index())) {
        if (item.Command == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING, item.Command, item.Text.c_str());
    }
    // The menu is placed in screen coordinates, but the point comes in client ones.
    TPoint screen = point;
    ClientToScreen(screen);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, 0, *this);
}

void TMdlDraw::SearchWithInput() {
    // Room for the characters in UTF-8, of up to four bytes each.
    char buffer[SearchTextChars * 4 + 1] = {};
    // copy() writes no terminator. The zeroed buffer and the byte held back here keep the text
    // ended, also when it fills the buffer.
    SearchText.copy(buffer, sizeof buffer - 1);
    TInputDialog dialog(&Frame(), SearchTitle, SearchPrompt, buffer, sizeof buffer);
    dialog.LimitChars(SearchTextChars);
    // Cancel leaves the former search text in place for the forward and backward commands.
    if (dialog.Execute() != IDOK) return;
    SearchText = buffer;
    SearchAndShow(false);
}

void TMdlDraw::SearchAndShow(bool backward) {
    const int found = Search(document, CurLine, SearchText, backward);
    if (found >= 0) {
        Apply(ShowLineFirst(State(), found));
        return;
    }
    const std::string text =
        found == SearchTextEmpty ? SearchTextMissingText : SearchNotFoundText(SearchText);
    Frame().MessageBox(text.c_str(), SearchErrorCaption, MB_OK | MB_ICONINFORMATION);
}

void TMdlDraw::OpenLabelList() {
    // LabelDlg stays set until the list reports that it has closed, so at most one list is open
    // for each viewer. An empty index opens none.
    if (LabelDlg != nullptr || document.Index().Empty()) return;
    LabelDlg = new TLabel(this, LabelDialog, document.Index());
    LabelDlg->Create();
}

// Tabs are expanded while a row is painted, so a repaint is enough and the document needs no
// reloading. The size is not written to the profile here.
void TMdlDraw::SetTabSize(int size) {
    TabSize = size;
    Invalidate(false);
}

void TMdlDraw::GoFirstLine() {
    Apply(FirstLine(State()));
}

void TMdlDraw::GoLastLine() {
    Apply(LastLine(State()));
}

void TMdlDraw::JumpForward() {
    if (!document.Index().Empty()) SyntaxJump(true);
}

void TMdlDraw::JumpBackward() {
    if (!document.Index().Empty()) SyntaxJump(false);
}

// Both directions work with the one History.
void TMdlDraw::SyntaxJump(bool forward) {
    Apply(forward ? ForwardSyntaxJump(document, State(), History)
                  : BackwardSyntaxJump(document, State(), History));
}

void TMdlDraw::ChooseColor(unsigned id) {
    const auto command = std::find_if(std::begin(ColorCommands), std::end(ColorCommands),
                                      [id](const TColorCommand& c) { return c.Id == id; });
    if (command == std::end(ColorCommands)) return;
    // A reference to the member picked by the table, so the assignment after the dialog changes
    // the viewer's own colour. Cancel returns before that and nothing is stored.
    TColor& field = this->*(command->Field);
    ColorData.Color = field;
    if (TChooseColorDialog(&Frame(), ColorData).Execute() != IDOK) return;
    field = ColorData.Color;
    StoreViewerColor(Profile(), command->Key, field.Value());
    Invalidate(false);
}

// The dialog gives the height as a character height (negative); the viewer
// keeps row heights positive. Rows and columns follow the client area, as
// a size change would set them.
void TMdlDraw::ChooseFont() {
    // The dialog writes into LogFont itself, so the former height has to be saved to fall back on.
    const LOGFONT before = LogFont;
    if (TChooseFontDialog(this, FontData).Execute() != IDOK) return;
    LogFont.lfHeight = std::abs(LogFont.lfHeight);
    if (LogFont.lfHeight == 0) LogFont.lfHeight = before.lfHeight;
    // Back to half the height, so that the new font is not asked for with the width measured from
    // the old one. A height of -20 from the dialog becomes 20, with a width of 10 until MakeFonts
    // measures it.
    LogFont.lfWidth = LogFont.lfHeight / 2;
    MakeFonts();
    // The width is not stored; the constructor derives it from the height again.
    TViewerFont stored;
    stored.FaceName = LogFont.lfFaceName;
    stored.Height = LogFont.lfHeight;
    stored.Weight = LogFont.lfWeight;
    stored.Italic = LogFont.lfItalic;
    StoreViewerFont(Profile(), stored);
    const TRect client = GetClientRect();
    Rows = client.Height() / RowHeight();
    Columns = client.Width() / CellWidth();
    SetScrollRange(SB_VERT, 0, LineCount(), false);
    SetScrollPos(SB_VERT, TopLine, true);
    Invalidate(false);
}

void TMdlDraw::EvSize(unsigned sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // A height of zero, as when minimized, leaves Rows and Columns as they were.
    if (size.cy != 0) {
        // Whole rows only: a height of 410 with rows of 16 gives 25, and Paint fills the 10 pixels
        // left over.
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
    // PaintRow moves y down, so after the loop y is the bottom of the last painted row and the
    // fill starts there.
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
    // The current line differs only in its background, gutter included. A line that stops being
    // current must be painted again after CurLine has changed.
    dc.SetBkColor(i == CurLine ? SelectBack : TextBack);

    const std::string gutter = GutterText(Language, i + 1, line.depth);
    const int gutterCells = GutterWidth(Language);
    // One advance for each byte, which keeps the grid as long as each gutter character is one byte
    // and one cell wide.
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
    // Cell counts become pixel advances: cells of 1, 2, 1 at a width of 8 give 8, 16, 8.
    std::vector<int> dx(display.cells.size());
    std::transform(display.cells.begin(), display.cells.end(), dx.begin(),
                   [w](int cells) { return cells * w; });
    const TRect textRect(x, y, x + Columns * w, y + h);
    dc.SelectObject(*TextFont);
    dc.SetTextColor(color);
    dc.ExtTextOut(x, y, ETO_OPAQUE, &textRect, display.Utf8(), dx.data());

    // Drawn after the text, whose opaque rectangle spans all the columns and would wipe the mark
    // out. With endColumn 10 and a width of 8 it starts 80 pixels into the text and is 16 wide.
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
        // Skips a line that has left the view, and one outside the document, which PaintRow must
        // not be given.
        if (!InView(line)) continue;
        int y = (line - TopLine) * h;
        PaintRow(dc, line, y);
    }
}
