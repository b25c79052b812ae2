#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/FileEntry.h"
#include "platform/LogFont.h"
#include "platform/TChooseColorDialog.h"
#include "platform/TChooseFontDialog.h"
#include "platform/TColor.h"
#include "platform/TFont.h"
#include "platform/TWindow.h"
#include "viewer/TJumpHistory.h"
#include "viewer/TSourceDocument.h"
#include "viewer/TWheelSteps.h"
#include "viewer/ViewState.h"

class TLabel;

// The viewer window: one source file, read-only, on a fixed grid of cells in
// one font, with a line-number gutter at the left of every row. The file is
// loaded when the window is set up. Keys, the scroll bar, the wheel, the
// menu and a context menu move through it; the moves themselves are plain
// rules (ViewNavigation.h, SyntaxJump.h) that this window only shows.
class TMdlDraw : public TWindow {
public:
    TMdlDraw(TWindow* parent, const char* title, TModule* module, const TFileEntry& entry);
    ~TMdlDraw() override;

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(unsigned id, TWindow* control, unsigned notifyCode) override;
    void EvSize(unsigned sizeType, const TSize& size) override;
    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvKeyUp(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvVScroll(unsigned scrollCode, unsigned thumbPos) override;
    void EvRButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvMouseWheel(unsigned modKeys, int zDelta, const TPoint& point) override;
    void EvClose() override;

    // Paints line i as one row at y and moves y down by a row.
    void PaintRow(TDC& dc, int i, int& y);
    // The one-row scrolls at the edges of the view, after TopLine and
    // CurLine have moved by one line: the text moves down a row (the Up key)
    // or up a row (the Down key), and only the rows that change are painted.
    void ScrollRowDown();
    void ScrollRowUp();
    // The current line moved within the view; formerLine was current.
    void RepaintTwoRows(int formerLine);

    const TSourceDocument& Document() const { return document; }
    int LineCount() const { return document.LineCount(); }
    int LabelCount() const { return document.LabelCount(); }
    TViewState State() const;
    // How the last move was shown.
    TRepaint LastRepaint() const { return lastRepaint; }

    const LanguageCode Language;
    // LogFont.lfHeight is the row height, lfWidth the cell width, in pixels.
    TChooseFontDialog::TData FontData;
    LOGFONT& LogFont;
    TChooseColorDialog::TData ColorData;
    TColor TextColor, LineColor, TextBack, LineBack, SelectBack, ComColor, CtrlColor, FunctionColor;
    int TabSize;
    int CurLine = 0;
    int TopLine = 0;
    int Rows = 0;
    int Columns = 0;
    bool ShiftDown = false;
    TJumpHistory History;
    // The open label list, if any.
    TLabel* LabelDlg = nullptr;
    // The last text searched for, UTF-8.
    std::string SearchText;
    bool HalfPage = false;

    // At most this many characters of search text.
    static constexpr int SearchTextChars = 63;

private:
    void Ignore() {}
    void SearchWithInput();
    void SearchForward() { SearchAndShow(false); }
    void SearchBackward() { SearchAndShow(true); }
    void OpenLabelList();
    void UseHalfPage() { HalfPage = true; }
    void UseFullPage() { HalfPage = false; }
    void UseTabSize4() { SetTabSize(4); }
    void UseTabSize8() { SetTabSize(8); }
    void GoFirstLine();
    void GoLastLine();
    void JumpForward();
    void JumpBackward();
    void ChooseColor(unsigned id);
    void ChooseFont();
    void Exit() { Destroy(1); }

    void Apply(const TViewStep& step);
    void SyntaxJump(bool forward);
    void SearchAndShow(bool backward);
    void SetTabSize(int size);
    void ContextMenu(const TPoint& point);
    void MakeFonts();
    TWindow& Frame();
    int RowHeight() const;
    int CellWidth() const;
    bool InView(int line) const;

    std::string sourceName; // the exact on-disk name
    TSourceDocument document;
    std::unique_ptr<TFont> TextFont;
    std::unique_ptr<TFont> GutterFont;
    TWheelSteps wheel;
    TRepaint lastRepaint = TRepaint::None;
    char fontStyle[64] = {};

    DECLARE_RESPONSE_TABLE(TMdlDraw);
};
