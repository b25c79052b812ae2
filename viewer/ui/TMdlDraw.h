#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "count/FileEntry.h"
#include "platform/LogFont.h"
#include "platform/TColor.h"
#include "platform/TFont.h"
#include "platform/TWindow.h"
#include "viewer/TSourceDocument.h"

// The viewer window: one source file, read-only, on a fixed grid of cells in
// one font, with a line-number gutter at the left of every row. The file is
// loaded when the window is set up.
class TMdlDraw : public TWindow {
public:
    TMdlDraw(TWindow* parent, const char* title, TModule* module, const TFileEntry& entry);
    ~TMdlDraw() override;

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvSize(unsigned sizeType, const TSize& size) override;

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

    const int16_t Language;
    int TabSize;
    int CurLine = 0;
    int TopLine = 0;
    int Rows = 0;
    int Columns = 0;
    // lfHeight is the row height, lfWidth the cell width, in pixels.
    LOGFONT LogFont;
    TColor TextColor, LineColor, TextBack, LineBack, SelectBack, ComColor, CtrlColor, FunctionColor;

private:
    void CmIgnore() {}
    int RowHeight() const;
    int CellWidth() const;
    bool InView(int line) const;

    std::string sourceName; // the exact on-disk name
    TSourceDocument document;
    std::unique_ptr<TFont> TextFont;
    std::unique_ptr<TFont> GutterFont;

    DECLARE_RESPONSE_TABLE(TMdlDraw);
};
