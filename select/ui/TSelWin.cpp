/*
 * Runs the file selection dialog: it reads the settings, lists a directory and starts counting,
 * viewing and the option dialogs from there. Files holds the listing; a change of drive,
 * directory, category or sort order goes to Files first and then through ShowLists, which refills
 * the controls from it. The rows of the two owner-drawn lists carry just an index into Files,
 * which EvDrawItem turns into icon and text. The option dialogs work on LangXfer, MaskXfer and
 * ExecParam, whose values reach the settings in CmExit, whereas a chosen font is stored at once.
 */
#include "select/ui/TSelWin.h"

#include <algorithm>

#include "app/about/kvoAboutDlg.h"
#include "base/LanguageCode.h"
#include "count/ui/TExec.h"
#include "count/ui/Tlang.h"
#include "platform/Help.h"
#include "platform/TBitmap.h"
#include "platform/TComboBox.h"
#include "platform/TFont.h"
#include "platform/TListBox.h"
#include "platform/TMemoryDC.h"
#include "platform/TRadioButton.h"
#include "platform/TStatic.h"
#include "resources/AboutDialog.h"
#include "resources/ExecDialog.h"
#include "resources/FileIcons.h"
#include "resources/HelpText.h"
#include "resources/LangDialog.h"
#include "resources/MainMenu.h"
#include "resources/MaskDialog.h"
#include "resources/Resources.h"
#include "resources/SelectDialog.h"
#include "select/CategoryEdit.h"
#include "select/CountSelection.h"
#include "select/DisplayText.h"
#include "select/FileRow.h"
#include "select/ListingNotice.h"
#include "select/SelectionSettings.h"
#include "select/ui/TListSelection.h"
#include "select/ui/Tmask.h"
#include "settings/Profile.h"
#include "text/CellWidth.h"
#include "text/TextLimit.h"
#include "viewer/ui/TMdlEdit.h"

namespace {

constexpr unsigned CmViewerGone = 1002;
constexpr unsigned NoticeTimer = 1;
constexpr int PathTextLimit = 255;
// Left of the text: the icon and a gap.
constexpr int TextIndent = 16;
constexpr TColor LightCyan{0, 255, 255};

constexpr char NoFileSelectedText[] = "ファイルが選択されていません";
constexpr char CautionCaption[] = "注意";
constexpr char TooManyFilesText[] =
    "選択されたファイルが512個を超えています。先頭の512ファイルをカウントします。";
constexpr char FileInfoCaption[] = "ファイル情報";

// The templates are registered before the first dialog is built from one.
int Registered(int resId) {
    RegisterResources();
    return resId;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TSelWin, TDialog)
EV_CHILD_NOTIFY(SelFileTypes, CBN_CLOSEUP, Relist),
    EV_CHILD_NOTIFY(SelDrives, CBN_CLOSEUP, CmChangeDrive), EV_COMMAND(SelCount, CmCount),
    EV_COMMAND(MenuCount, CmCount), EV_CHILD_NOTIFY(SelDirList, LBN_DBLCLK, CmEnterDirectory),
    EV_COMMAND(SelLanguage, CmLanguage), EV_COMMAND(MenuLanguage, CmLanguage),
    EV_COMMAND(SelFileTypeDialog, CmFileTypes), EV_COMMAND(MenuFileTypes, CmFileTypes),
    EV_COMMAND(SelView, CmView), EV_COMMAND(MenuView, CmView), EV_COMMAND(SelHelp, CmHelp),
    EV_COMMAND(MenuHelpContents, CmHelp), EV_COMMAND(SelExit, CmExit),
    EV_CHILD_NOTIFY(SelFileList, LBN_DBLCLK, CmFileInfo), EV_COMMAND(SelFont, CmFont),
    EV_COMMAND(SelByExtension, CmSortByExtension), EV_COMMAND(SelByName, CmSortByName),
    EV_COMMAND(SelVersion, CmAbout), EV_COMMAND(MenuAbout, CmAbout),
    EV_COMMAND(SelSelectAll, CmSelectAll), EV_COMMAND(SelClearAll, CmClearAll),
    EV_CHILD_NOTIFY(SelFileList, LBN_SETFOCUS, FileListFocused),
    EV_CHILD_NOTIFY(SelFileList, LBN_KILLFOCUS, FocusLost),
    EV_CHILD_NOTIFY(SelDirList, LBN_SETFOCUS, DirListFocused),
    EV_CHILD_NOTIFY(SelDirList, LBN_KILLFOCUS, FocusLost),
    EV_CHILD_NOTIFY(SelFileTypes, CBN_SETFOCUS, FileTypesFocused),
    EV_CHILD_NOTIFY(SelFileTypes, CBN_KILLFOCUS, FocusLost),
    EV_CHILD_NOTIFY(SelDrives, CBN_SETFOCUS, DrivesFocused),
    EV_CHILD_NOTIFY(SelDrives, CBN_KILLFOCUS, FocusLost), END_RESPONSE_TABLE;

// Registered runs as an argument for TDialog, ahead of the base constructor. Categories is
// declared before Files in the class, so the table exists when Files is given it.
TSelWin::TSelWin(TWindow* parent, int resId, TModule* module, const char* settingsPath)
    : TDialog(parent, Registered(resId), module), Files(Categories) {
    FileTypes = new TComboBox(this, SelFileTypes);
    Drives = new TComboBox(this, SelDrives);
    FileList = new TListBox(this, SelFileList);
    DirList = new TListBox(this, SelDirList);
    Path = new TStatic(this, SelPath, PathTextLimit);
    ByExtension = new TRadioButton(this, SelByExtension);
    ByName = new TRadioButton(this, SelByName);

    // The bitmap stays selected in the memory DC for the life of the dialog. It is declared before
    // the DC, so the DC is destroyed first and no longer uses the bitmap when that goes.
    iconBitmap = std::make_unique<TBitmap>(module, FileIconsBitmap);
    iconDC = std::make_unique<TMemoryDC>();
    iconDC->SelectObject(*iconBitmap);

    ViewerCount = 0;
    FocusId = 0;
    SettingsChanged = 0;

    SettingsPath = settingsPath != nullptr ? settingsPath : ProgramSettingsPath();
    Profile().SetFileName(SettingsPath.c_str());

    // Needs the profile's file name from above. The font must be there before the window: the
    // owner-drawn lists ask for their row height through EvMeasureItem while they are being
    // created, ahead of SetupWindow.
    ReadListFont();
}

// Defined here, where TFont, TBitmap and TMemoryDC are complete types; the unique_ptr members
// can't destroy them from the header's forward declarations.
TSelWin::~TSelWin() = default;

void TSelWin::ReadListFont() {
    // The leading :: picks the function of SelectionSettings; the plain name would find this
    // method.
    const TFontSettings font = ::ReadListFont(Profile());
    LOGFONT& lf = FontData.LogFont;
    lf = LOGFONT{};
    CopyToBuffer(font.FaceName, lf.lfFaceName, LF_FACESIZE);
    lf.lfHeight = font.Height;
    // Half the height, the usual proportion of a half-width character in a fixed-pitch Japanese
    // font: 16 gives 8.
    lf.lfWidth = lf.lfHeight / 2;
    lf.lfWeight = font.Weight;
    lf.lfItalic = static_cast<std::uint8_t>(font.Italic);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH;
    FontData.Flags =
        CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
    FontData.FontType = SCREEN_FONTTYPE;
    FontData.SizeMin = 0;
    FontData.SizeMax = 0;

    // ExecParam holds a plain pointer, so it has to be renewed whenever ListFont is replaced, as
    // here and in CmFont.
    ListFont = std::make_unique<TFont>(lf);
    ExecParam.ListFont = ListFont.get();
}

void TSelWin::SetupWindow() {
    // The base call comes first because it gives the control objects their windows, which the
    // steps below fill.
    TDialog::SetupWindow();
    const TSelectionSettings settings = ReadSelectionSettings(Profile());

    Categories = settings.Categories;
    FillFileTypes();

    // The tab widths stay in the dialog's record as text: row 2 goes to field 25, row 5 to field
    // 28. CmFileTypes fills in the names and extensions later.
    for (int row = 1; row <= TmaskRows; ++row)
        CopyToBuffer(settings.TabWidths[static_cast<std::size_t>(row - 1)],
                     MaskXfer.Field[TmaskTabField(row)], TmaskTextSize);

    // The language mode is not among the settings read above, so a run starts with the choice by
    // extension.
    LangXfer.Asm = 0;
    LangXfer.ByExtension = 1;
    LangXfer.Basic = 0;
    LangXfer.Cpp = 0;
    LangXfer.Pascal = 0;
    LangMode = LangModeByExtension;
    LangXfer.StructOption = static_cast<uint16_t>(settings.StructOption);
    LangXfer.BraceOption = static_cast<uint16_t>(settings.BraceOption);
    LangXfer.LabelOption = static_cast<uint16_t>(settings.LabelOption);
    LangXfer.DataAreaOption = static_cast<uint16_t>(settings.DataAreaOption);
    LangXfer.Dialects.Clear();
    for (const std::string& dialect : settings.Dialects)
        LangXfer.Dialects.AddString(dialect.c_str());
    ExecParam.DialectIndex = static_cast<int16_t>(settings.Dialect);

    Files.SetSortMode(SortByExtension);
    ByExtension->Check();
    ByName->Uncheck();

    // Makes ShowListingNotice put its message off instead of opening a box in the middle of the
    // setup.
    settingUp = true;
    Relist();
    settingUp = false;
}

void TSelWin::EvTimer(unsigned timerId) {
    if (timerId != NoticeTimer) return;
    // A timer repeats until it is killed, and MessageBox runs a message loop of its own, so the
    // timer has to go first or further notices would open on top of this one.
    KillTimer(NoticeTimer);
    MessageBox(pendingNotice.c_str(), CautionCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TSelWin::ShowListingNotice() {
    const std::string notice = ListingNotice(Files.FoundFiles(), Files.FoundDirs());
    if (notice.empty()) return;
    if (settingUp) {
        pendingNotice = notice;
        // The timer message arrives once the setup has returned to the message loop; EvTimer then
        // shows the kept text.
        SetTimer(NoticeTimer, 0);
        return;
    }
    MessageBox(notice.c_str(), CautionCaption, MB_OK | MB_ICONEXCLAMATION);
}

bool TSelWin::EvCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    // Handled here even when none of the four controls has the focus, so that the base class
    // doesn't take Enter as OK and close the dialog.
    if (id == IDOK) {
        switch (FocusId) {
        case FileListId:
            CmFileInfo();
            break;
        case DirListId:
            CmEnterDirectory();
            break;
        case FileTypesId:
            Relist();
            break;
        case DrivesId:
            CmChangeDrive();
            break;
        default:
            break;
        }
        return true;
    }
    if (id == CmViewerGone) {
        // Frees a place under MaxViewers for CmView; the test keeps the count from going below 0.
        if (ViewerCount > 0) --ViewerCount;
        return true;
    }
    // Escape would close the main window's client, ending the program and
    // losing the settings not yet written; the main window stays.
    if (id == IDCANCEL && control == nullptr) return true;
    return TDialog::EvCommand(id, control, notifyCode);
}

void TSelWin::FillFileTypes() {
    FileTypes->ClearList();
    // Relist takes the index in the drop-down as the category's index, so the names are added in
    // the order of the table.
    for (const TFileCategory& category : Categories)
        FileTypes->AddString(category.Name.c_str());
    FileTypes->SetSelIndex(AllFilesCategory);
}

void TSelWin::Relist() {
    // With nothing selected the index is negative, and the listing falls back to all files.
    Files.SetCategory(std::max(FileTypes->GetSelIndex(), AllFilesCategory));
    Files.Relist();
    ShowLists();
}

void TSelWin::ShowLists() {
    Path->SetText(Files.PathText().c_str());

    Drives->ClearList();
    for (const std::string& drive : Files.Drives())
        Drives->AddString(drive.c_str());
    Drives->SetSelIndex(Files.SelectedDrive());

    // The field widths are the least; a longer name or extension widens the column for all rows.
    // They are counted in cells, since a UTF-8 character may take several bytes.
    widestName = NameFieldCells;
    widestExt = ExtFieldCells;
    for (const TFileEntry& entry : Files.Files()) {
        widestName = std::max(widestName, Utf8Cells(entry.Name));
        widestExt = std::max(widestExt, Utf8Cells(entry.Ext));
    }

    FileList->SetRedraw(false);
    FileList->ClearList();
    // A row stores its index into Files, not a text, so the lists must be refilled whenever the
    // table changes.
    for (int i = 0; i < Files.FileCount(); ++i)
        FileList->AddItemData(static_cast<std::uintptr_t>(i));
    DirList->SetRedraw(false);
    DirList->ClearList();
    for (int i = 0; i < Files.DirCount(); ++i)
        DirList->AddItemData(static_cast<std::uintptr_t>(i));
    FileList->SetRedraw(true);
    DirList->SetRedraw(true);
    // Comes last because the message box holds this method up until it is answered, and by then
    // the lists are complete.
    ShowListingNotice();
}

void TSelWin::CmChangeDrive() {
    Files.ChangeDrive(Drives->GetText());
    ShowLists();
}

void TSelWin::CmEnterDirectory() {
    // The row under the caret counts, not a selection; its item data is the index into the model.
    const int caret = DirList->GetCaretIndex();
    if (caret < 0) return;
    Files.EnterDirectory(static_cast<int>(DirList->GetItemData(caret)));
    ShowLists();
}

void TSelWin::CmCount() {
    if (FileList->GetSelCount() == 0) {
        MessageBox(NoFileSelectedText, CautionCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // CountSelectionOf is given the entries and not the list box, so the selection has to be
    // copied into them first. Row i stands for entry i, the order in which ShowLists adds them.
    for (int i = 0; i < Files.FileCount(); ++i)
        Files.File(i).Selected = FileList->GetSel(i) ? 1 : 0;

    const TCountSelection counted = CountSelectionOf(Files.Files(), LangMode);
    if (counted.Capped()) MessageBox(TooManyFilesText, CautionCaption, MB_OK | MB_ICONEXCLAMATION);

    ExecParam.EntryCount = static_cast<int16_t>(Files.FileCount());
    // Copied at each start, so that a change made in the language dialog holds for the next count.
    ExecParam.BraceOption = LangXfer.BraceOption;
    ExecParam.LabelOption = LangXfer.LabelOption;
    ExecParam.DataAreaOption = LangXfer.DataAreaOption;
    ExecParam.ListFont = ListFont.get();
    ExecParam.Entries = counted.Entries;
    TExec(this, ExecDialog, ExecParam).Execute();
    // The entries are handed over for the run of the dialog and dropped here, since counted ends
    // with this method.
    ExecParam.Entries = {};
}

void TSelWin::CmLanguage() {
    // A result other than 0 leaves the mode and SettingsChanged as they were.
    if (Tlang(this, LangDialog, LangXfer, ExecParam).Execute() != 0) return;
    // The first flag found set decides; with none set the former mode stays.
    if (LangXfer.Asm)
        LangMode = LangModeAsm;
    else if (LangXfer.Basic)
        LangMode = LangModeBasic;
    else if (LangXfer.Cpp)
        LangMode = LangModeCpp;
    else if (LangXfer.Pascal)
        LangMode = LangModePascal;
    else if (LangXfer.ByExtension)
        LangMode = LangModeByExtension;
    SettingsChanged = 1;
}

void TSelWin::CmFileTypes() {
    // Starts at row 1 because the dialog edits categories 1 to 5. The tab widths are not copied:
    // the record keeps them from SetupWindow or the last OK.
    for (int row = 1; row <= TmaskRows; ++row) {
        const TFileCategory& category = Categories[static_cast<std::size_t>(row)];
        CopyToBuffer(category.Name, MaskXfer.Field[TmaskNameField(row)], TmaskTextSize);
        for (int slot = 1; slot <= TmaskExtSlots; ++slot)
            CopyToBuffer(category.Ext[static_cast<std::size_t>(slot - 1)],
                         MaskXfer.Field[TmaskExtField(row, slot)], TmaskTextSize);
    }
    if (Tmask(this, MaskDialog, &MaskXfer).Execute() != 0) return;
    for (int row = 1; row <= TmaskRows; ++row) {
        std::array<std::string_view, TmaskExtSlots> exts;
        for (int slot = 1; slot <= TmaskExtSlots; ++slot)
            exts[static_cast<std::size_t>(slot - 1)] = MaskXfer.Field[TmaskExtField(row, slot)];
        Categories[static_cast<std::size_t>(row)] =
            EditedCategory(MaskXfer.Field[TmaskNameField(row)], exts);
    }
    // The names may have changed, so the drop-down is filled again. That also selects all files,
    // which Relist then lists.
    FillFileTypes();
    Relist();
    SettingsChanged = 1;
}

void TSelWin::CmView() {
    const int count = FileList->GetCount();
    // Fixed before the loop, as ViewerCount grows in it. With 3 viewers open and 4 files selected
    // the limit is 7; with 8 open it is 12, and MaxViewers ends the loop at 10, after two files.
    const int limit = ViewerCount + FileList->GetSelCount();
    int scan = 0;
    while (ViewerCount < MaxViewers && ViewerCount < limit) {
        while (scan < count && !FileList->GetSel(scan))
            ++scan;
        if (scan >= count) break;
        const TFileEntry& entry = Files.File(static_cast<int>(FileList->GetItemData(scan)));
        const std::string title = entry.Name + entry.Ext;
        auto* frame =
            new TMdlEdit(this, title.c_str(), nullptr, false, GetModule(), entry, ViewerCount);
        Viewers[static_cast<std::size_t>(ViewerCount)] = frame;
        // Menu and accelerators are set ahead of Create, so that the new window starts with them.
        frame->AssignMenu(ViewerMenu);
        frame->Attr.AccelTable = MainAccelerators;
        frame->Create();
        ++ViewerCount;
        ++scan;
    }
    CmClearAll();
}

void TSelWin::CmHelp() {
    WinHelp(this, HelpFileName, HELP_INDEX, 0);
}

void TSelWin::CmExit() {
    // Set by a confirmed language or file-type dialog; without one nothing is written. Dialects
    // stays empty in the record, as WriteSelectionSettings leaves the names out.
    if (SettingsChanged == 1) {
        TSelectionSettings settings;
        settings.Categories = Categories;
        for (int row = 1; row <= TmaskRows; ++row)
            settings.TabWidths[static_cast<std::size_t>(row - 1)] =
                MaskXfer.Field[TmaskTabField(row)];
        settings.StructOption = LangXfer.StructOption;
        settings.BraceOption = LangXfer.BraceOption;
        settings.LabelOption = LangXfer.LabelOption;
        settings.DataAreaOption = LangXfer.DataAreaOption;
        settings.Dialect = ExecParam.DialectIndex;
        WriteSelectionSettings(Profile(), settings);
    }
    Destroy(IDCANCEL);
}

void TSelWin::CmFileInfo() {
    const int caret = FileList->GetCaretIndex();
    if (caret < 0) return;
    if (const auto text = Files.FileInfoText(static_cast<int>(FileList->GetItemData(caret))))
        MessageBox(text->c_str(), FileInfoCaption, MB_OK | MB_ICONINFORMATION);
}

void TSelWin::CmFont() {
    if (TChooseFontDialog(this, FontData).Execute() != IDOK) return;
    LOGFONT& lf = FontData.LogFont;
    // The font dialog gives a negative height, which means character height. Turned positive it is
    // the height of the whole cell, which EvMeasureItem can use for the row: -16 becomes 16.
    lf.lfHeight = -lf.lfHeight;
    StoreListFont(Profile(), {lf.lfFaceName, lf.lfHeight, lf.lfWeight, lf.lfItalic});
    ListFont = std::make_unique<TFont>(lf);
    ExecParam.ListFont = ListFont.get();
    Relist();
}

void TSelWin::CmSortByExtension() {
    Files.SetSortMode(SortByExtension);
    ByExtension->Check();
    ByName->Uncheck();
    Relist();
}

void TSelWin::CmSortByName() {
    Files.SetSortMode(SortByName);
    ByName->Check();
    ByExtension->Uncheck();
    Relist();
}

void TSelWin::CmAbout() {
    kvoAboutDlg(this, AboutDialog).Execute();
}

void TSelWin::CmSelectAll() {
    // The adapter lets the model select ranges without knowing the list box.
    TListSelection selection(*FileList);
    Files.SelectAll(selection);
}

void TSelWin::CmClearAll() {
    TListSelection selection(*FileList);
    Files.ClearAll(selection);
}

void TSelWin::EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measureInfo) {
    TDialog::EvMeasureItem(ctrlId, measureInfo);
    if (ctrlId != FileListId && ctrlId != DirListId) return;
    // A height stored negative (a character height) still gives whole rows.
    const int height = FontData.LogFont.lfHeight;
    // A height of 16 gives rows of 16 pixels; zero or less takes the height from the font's
    // metrics.
    measureInfo.itemHeight =
        static_cast<unsigned>(height > 0 ? height : ListFont->GetTextMetrics().tmHeight);
}

void TSelWin::DrawIcon(TDC& dc, const TRect& rect, int icon) {
    // A code outside the bitmap gets the icon of lcOther, so nothing is copied from beyond the
    // last icon.
    if (icon < 0 || icon >= FileIconCount) icon = lcOther;
    // Icon 3 starts at x = 3 * FileIconSize. The upper row is combined with AND as the mask, then
    // the row below it with OR as the picture, so the background around the shape stays.
    dc.BitBlt(rect.left, rect.top, FileIconSize, FileIconSize, *iconDC, icon * FileIconSize, 0,
              SRCAND);
    dc.BitBlt(rect.left, rect.top, FileIconSize, FileIconSize, *iconDC, icon * FileIconSize,
              FileIconSize, SRCPAINT);
}

void TSelWin::EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& drawInfo) {
    TDialog::EvDrawItem(ctrlId, drawInfo);
    if (ctrlId != FileListId && ctrlId != DirListId) return;
    TDC& dc = drawInfo.DC;
    dc.SelectObject(*ListFont);
    const TRect& rect = drawInfo.rcItem;
    const bool focus =
        (drawInfo.itemState & ODS_FOCUS) != 0 || (drawInfo.itemAction & ODA_FOCUS) != 0;
    // When just the focus changes, the row is not painted again: DrawFocusRect works by XOR, so
    // the call at the end draws the frame the first time and removes it the second.
    if ((drawInfo.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
        const auto index = static_cast<int>(drawInfo.itemData);
        int icon = lcOther;
        std::string text;
        bool lit = false;
        if (ctrlId == FileListId) {
            // Between a change of the model and the refilling of the list an old row may still be
            // drawn: row 30 of a former listing has no entry in a table of 12.
            if (index >= Files.FileCount()) return;
            const TFileEntry& entry = Files.File(index);
            icon = entry.Code;
            // The cells that fit beside the icon: 416 pixels at 8 per character give (416 - 16) /
            // 8 = 50. The max prevents a division by 0.
            const int listCells = (rect.Width() - TextIndent) /
                                  std::max(ListFont->GetTextMetrics().tmAveCharWidth, 1);
            text = FileRowText(entry, NameColumnCells(widestName, widestExt, listCells));
            lit = (drawInfo.itemState & ODS_SELECTED) != 0;
        } else {
            if (index >= Files.DirCount()) return;
            const std::string& name = Files.Directory(index);
            icon = name == ".." ? lcParentDir : lcDirectory;
            text = DisplayText(name);
            // A directory is lit by the focus, a file by its selection, as several files can be
            // selected at once.
            lit = focus;
        }
        const TColor back = lit ? LightCyan : TColor::White;
        dc.FillRect(rect, back);
        DrawIcon(dc, rect, icon);
        dc.SetTextColor(TColor::Black);
        dc.SetBkColor(back);
        dc.ExtTextOut(rect.left + TextIndent, rect.top, ETO_CLIPPED, &rect, text);
    }
    if (focus) dc.DrawFocusRect(rect);
}
