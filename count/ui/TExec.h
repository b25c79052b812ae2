#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/ExecRow.h"
#include "base/FileEntry.h"
#include "base/LineCounts.h"
#include "count/engine/CountOptions.h"
#include "count/ui/TExecParam.h"
#include "platform/TDialog.h"

class TFont;
class TListBox;
class TStatic;

// The results of a count (dialog 206). The rows are built when the dialog is
// set up; the run counts them all on the first tick of a one-shot timer, so
// that the dialog is on screen before the first file is read. "ｸﾘｯﾌﾟ" and
// Escape put the report on the clipboard; OK and Enter close with 0.
class TExec : public TDialog {
public:
    TExec(TWindow* parent, int resId, const TExecParam& param);

    void SetupWindow() override;
    void Destroy(int retValue = 0) override;
    void EvTimer(unsigned timerId) override;
    void EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& drawInfo) override;
    void EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measureInfo) override;

    const std::vector<TExecRow>& Rows() const { return rows; }
    const TLineCounts& Totals() const { return totals; }
    // The list font's average character width and height.
    int CharWidth() const { return charWidth; }
    int CharHeight() const { return charHeight; }

    TListBox* List;
    TStatic* TotalsLabel;
    TStatic* Header;
    TStatic* RunningTotals;

protected:
    void CmOk();
    void CmClip();

    DECLARE_RESPONSE_TABLE(TExec);

private:
    void Run();
    void DrawRow(TDC& dc, int index, const TRect& rect);
    const TFont& ListFont() const;

    std::span<const TFileEntry> entries;
    TCountOptions options;
    const TFont* listFont;
    std::vector<TExecRow> rows;
    TLineCounts totals;
    int charWidth = 0;
    int charHeight = 0;
    // The right edges of the four figure columns in the list, under the ends
    // of their headings, and the cells a name may take before them.
    std::array<int, 4> figureRight{};
    int nameCells = 0;
};
