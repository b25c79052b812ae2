// Run under a display and look: the painted window shows Japanese text on a
// cell grid; the two dialogs are the same template in the two looks.
#include "platform/DialogTemplate.h"
#include "platform/TApplication.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TDC.h"
#include "platform/TDialog.h"
#include "platform/TEdit.h"
#include "platform/TFont.h"
#include "platform/TFrameWindow.h"
#include "platform/TListBox.h"
#include "platform/TRadioButton.h"

#include "text/CellWidth.h"
#include "text/Utf8.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Registers one dialog template in memory, then runs an application whose main window frames a
// painted view. The order in main matters: the template must be registered before Run, because the
// frame's SetupWindow creates two dialogs from it by id. Each dialog binds control objects to the
// template's controls by number, fills them in its own SetupWindow and draws its list rows itself.
// The view shares no state with the dialogs; it paints fixed UTF-8 lines, placing the characters
// by cell width.
constexpr int ExampleDialog = 30100;
constexpr int FileList = 130;

// The numbers 107, 108, 112, 120 and FileList are repeated in the constructor of TExampleDlg,
// which attaches its control objects by them. Change both places together.
void RegisterExampleTemplate() {
    constexpr std::uint32_t style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RegisterDialogTemplate(
        ExampleDialog,
        {"言語選択",
         0,
         0,
         300,
         150,
         style,
         {},
         0,
         {
             GroupBox("言語選択", 104, 7, 9, 88, 63),
             AutoRadioButton("アセンブリ言語", 101, 18, 18, 70, 12, WS_TABSTOP),
             AutoRadioButton("ＢＡＳＩＣ言語", 102, 18, 30, 70, 12),
             AutoRadioButton("Ｃ／Ｃ＋＋言語", 103, 18, 42, 70, 12),
             AutoRadioButton("拡張子自動判別", 107, 18, 54, 70, 12),
             GroupBox("条件設定", 113, 100, 9, 191, 63),
             AutoCheckBox("階層解析を行なう", 106, 107, 19, 169, 12, WS_DISABLED),
             AutoCheckBox("'{','}' のみの行は別カウント(C/C++言語)", 108, 107, 31, 180, 12),
             AutoCheckBox("ラベルのみの行をカウントしない(ｱｾﾝﾌﾞﾘ言語)", 110, 107, 43, 179, 12),
             AutoCheckBox("領域記述は別カウント(ｱｾﾝﾌﾞﾘ言語)", 111, 107, 55, 179, 12),
             LText("ｱｾﾝﾌﾞﾘ言語選択：", -1, 7, 82, 66, 11),
             ComboBox(112, 76, 80, 86, 55, CBS_DROPDOWNLIST | WS_TABSTOP),
             EditText(120, 170, 80, 121, 12),
             ListBox(FileList, 7, 98, 150, 48,
                     LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                         WS_TABSTOP),
             BlackFrame(-1, 178, 96, 116, 22),
             DefPushButton("了解", 105, 182, 100, 52, 14),
             PushButton("ｷｬﾝｾﾙ", IDCANCEL, 238, 100, 52, 14),
             LText("パス: /home/a&b/src", 300, 165, 126, 126, 9, SS_NOPREFIX),
             LText("&Tab 幅", -1, 165, 137, 126, 9),
         }});
}

// Each name fills twelve cells, eight for the name and four for the extension, counting a
// full-width character as two: "ｿｰｽ一覧 " is 3 + 4 + 1 = 8. The dots line up only while the padding
// keeps to cells, not to bytes or characters.
const char* const Files[] = {"MAIN    .C  ", "ｿｰｽ一覧 .TXT", "DRAW    .CPP", "START   .ASM",
                             "README  .   ", "漢字名  .H  ", "CALC    .PAS", "TOOL    .BAS"};

// Files listed as the file selection does: selected rows light cyan.
class TExampleDlg : public TDialog {
public:
    explicit TExampleDlg(TWindow* parent)
        : TDialog(parent, ExampleDialog), List(new TListBox(this, FileList)),
          Dialects(new TComboBox(this, 112)), Auto(new TRadioButton(this, 107)),
          Brace(new TCheckBox(this, 108)), Name(new TEdit(this, 120, 64)), font_("Terminal", 16) {}
    void SetupWindow() override {
        // The base class sets up first, since the lines below work on the controls.
        TDialog::SetupWindow();
        for (const char* dialect : {"68x00", "80x86", "H8"})
            Dialects->AddString(dialect);
        Dialects->SetSelIndex(0);
        Auto->Check();
        Brace->Check();
        Name->SetText("検索文字列");
        // A row carries its index into Files instead of a string; EvDrawItem turns it back into
        // the name. Item data outside that array would read past its end.
        for (std::size_t i = 0; i < std::size(Files); ++i)
            List->AddItemData(i);
        // Two rows are selected at once, which needs LBS_MULTIPLESEL in the template, so both row
        // colours show without a click.
        List->SetSel(1, true);
        List->SetSel(3, true);
    }
    // The height comes from the same font EvDrawItem selects, so a change of font keeps row and
    // text in step.
    void EvMeasureItem(unsigned, MEASUREITEMSTRUCT& measure) override {
        measure.itemHeight = static_cast<unsigned>(font_.GetTextMetrics().tmHeight);
    }
    void EvDrawItem(unsigned, const DRAWITEMSTRUCT& draw) override {
        // A pure focus change skips the repaint and only touches the focus rectangle below.
        if ((draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
            const TColor back =
                (draw.itemState & ODS_SELECTED) != 0 ? TColor(0, 255, 255) : TColor::White;
            // The whole row is filled first because the text covers only part of it; the same
            // colour as text background keeps the letters from standing in boxes.
            draw.DC.FillRect(draw.rcItem, back);
            draw.DC.SelectObject(font_);
            draw.DC.SetBkColor(back);
            // The 16 pixels on the left leave room for the blue marker, which spans pixels 2 to
            // 12.
            draw.DC.TextOut(draw.rcItem.left + 16, draw.rcItem.top, Files[draw.itemData]);
            draw.DC.FillRect(TRect(draw.rcItem.left + 2, draw.rcItem.top + 2, draw.rcItem.left + 12,
                                   draw.rcItem.top + 14),
                             TColor(0, 0, 255));
        }
        // By the Win32 convention a focus rectangle is drawn by inversion, so a second drawing
        // erases it. A row losing the focus comes with ODA_FOCUS alone and no ODS_FOCUS, and is
        // drawn once more for that reason. The comparison is exact because a repaint has already
        // wiped the old rectangle.
        if ((draw.itemState & ODS_FOCUS) != 0 || draw.itemAction == ODA_FOCUS)
            draw.DC.DrawFocusRect(draw.rcItem);
    }
    TListBox* List;
    TComboBox* Dialects;
    TRadioButton* Auto;
    TCheckBox* Brace;
    TEdit* Name;

private:
    TFont font_;
};

// Paint picks the colours by position: row 0 gets the comment colour and row 3 the tinted
// background, so inserting a line above them shifts both.
const char* const Lines[] = {
    "/* 行数を数える */",
    "int CountLines(const char* 名前)",
    "{",
    "\tint 行数 = 0;  // ｺﾒﾝﾄ: 半角ｶﾀｶﾅ",
    "\twhile (読む(名前)) ++行数;",
    "\treturn 行数;",
    "}",
    "ＡＢＣ全角英字と abc 半角英字",
};

// A painted window: a gutter and the text on a cell grid.
class TExampleView : public TWindow {
public:
    TExampleView() : TWindow(nullptr), font_("Terminal", 16) { SetBkgndColor(TColor::White); }
    void Paint(TDC& dc, bool, TRect&) override {
        const TEXTMETRIC& tm = font_.GetTextMetrics();
        dc.SelectObject(font_);
        for (std::size_t row = 0; row < std::size(Lines); ++row) {
            const int y = static_cast<int>(row) * tm.tmHeight;
            char gutter[8];
            // Four digits and a blank make five cells, the same five the text is moved right by
            // below. Row 0 gives "   1 ".
            std::snprintf(gutter, sizeof gutter, "%4zu ", row + 1);
            dc.SetTextColor(TColor(0x808080u));
            dc.SetBkColor(TColor(0xF0F0F0u));
            dc.TextOut(0, y, gutter);
            const std::string text = ExpandTabs(Lines[row]);
            // One advance for each character, not for each byte: with an average width of 8, a
            // three-byte character two cells wide adds the single entry 16.
            std::vector<int> dx;
            for (const char* p = text.data(); p < text.data() + text.size();) {
                const TUtf8Char ch = DecodeUtf8At(p, text.data() + text.size());
                dx.push_back(CellWidth(ch.CodePoint) * tm.tmAveCharWidth);
                p += ch.Length;
            }
            dc.SetTextColor(row == 0 ? TColor(0x008000u) : TColor::Black);
            dc.SetBkColor(row == 3 ? TColor(0xFFE0E0u) : TColor::White);
            // The advances must come from this same expanded string; measuring the line before its
            // tabs are expanded would leave too few entries.
            dc.ExtTextOut(5 * tm.tmAveCharWidth, y, 0, nullptr, text, dx.data());
        }
    }

private:
    // A tab becomes four blanks whatever its column, which equals a tab stop only at a line's
    // start, where the sample lines have theirs. Going byte by byte cannot split a character, as
    // no multi-byte UTF-8 sequence contains the tab byte.
    static std::string ExpandTabs(const char* line) {
        std::string out;
        for (const char* p = line; *p != '\0'; ++p) {
            if (*p == '\t')
                out.append(4, ' ');
            else
                out.push_back(*p);
        }
        return out;
    }
    TFont font_;
};

class TExampleFrame : public TFrameWindow {
public:
    TExampleFrame() : TFrameWindow(nullptr, "例: 描画ウィンドウ", new TExampleView) {
        // The frame ends at y = 10 + 200 = 210, which leaves 40 pixels above the dialogs placed at
        // 250.
        Attr.X = 10;
        Attr.Y = 10;
        Attr.W = 520;
        Attr.H = 200;
    }
    void SetupWindow() override {
        TFrameWindow::SetupWindow();
        // The same template in both looks, side by side below the frame.
        for (bool threeD : {true, false}) {
            // The look is a setting of the whole application, so it is switched before each dialog
            // is made. After the loop it stays off.
            GetApplication()->EnableCtl3d(threeD);
            auto* dialog = new TExampleDlg(this);
            dialog->SetCaption(threeD ? "言語選択 (立体)" : "言語選択 (平面)");
            dialog->Create();
            const TRect rect = dialog->GetClientRect();
            dialog->MoveWindow(threeD ? 10 : 630, 250, rect.Width(), rect.Height());
        }
    }
};

class TExampleApp : public TApplication {
public:
    TExampleApp() : TApplication("kvo example") {}
    void InitMainWindow() override { SetMainWindow(new TExampleFrame); }
};

} // namespace

int main(int argc, char** argv) {
    TApplication::SetCommandLine(argc, argv);
    RegisterExampleTemplate();
    TExampleApp app;
    return app.Run();
}
