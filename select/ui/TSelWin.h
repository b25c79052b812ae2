#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "count/ui/TExecParam.h"
#include "count/ui/TlangXfer.h"
#include "platform/TChooseFontDialog.h"
#include "platform/TDialog.h"
#include "select/FileCategory.h"
#include "select/FileList.h"
#include "select/ui/TmaskXfer.h"

class TBitmap;
class TComboBox;
class TFont;
class TListBox;
class TMdlEdit;
class TMemoryDC;
class TRadioButton;
class TStatic;

// The file selection (dialog 201), the main frame's client for the whole
// run: the file and directory lists of the current directory, the drive and
// file-type drop-downs, and every function of the program. It keeps the
// settings the language and file-type dialogs edit and writes them back only
// when the user leaves with "終了".
class TSelWin : public TDialog {
public:
    // settingsPath: the settings file; null for the one beside the program.
    TSelWin(TWindow* parent, int resId, TModule* module = nullptr,
            const char* settingsPath = nullptr);
    ~TSelWin() override;

    void SetupWindow() override;
    // Enter (command 1) acts on the focused list or drop-down; 1002 is a
    // viewer frame's notice that it has gone.
    bool EvCommand(unsigned id, TWindow* control, unsigned notifyCode) override;
    void EvDrawItem(unsigned ctrlId, const DRAWITEMSTRUCT& drawInfo) override;
    void EvMeasureItem(unsigned ctrlId, MEASUREITEMSTRUCT& measureInfo) override;
    // The notice of the first listing, once the window is on screen.
    void EvTimer(unsigned timerId) override;

    static constexpr int MaxViewers = 10;

    std::unique_ptr<TFont> ListFont;
    TChooseFontDialog::TData FontData;
    int16_t SettingsChanged = 0;
    std::string SettingsPath;
    int16_t LangMode = 0;
    TlangXfer LangXfer;
    TmaskXfer MaskXfer;
    TExecParam ExecParam;
    TFileCategoryTable Categories;
    TFileList Files;
    std::array<TMdlEdit*, MaxViewers> Viewers{};
    int16_t ViewerCount = 0;
    int16_t FocusId = 0;

    TComboBox* FileTypes;
    TComboBox* Drives;
    TListBox* FileList;
    TListBox* DirList;
    TStatic* Path;
    TRadioButton* ByExtension;
    TRadioButton* ByName;

    // Rebuilds the model from the current directory and shows it.
    void Relist();

protected:
    void CmChangeDrive();
    void CmCount();
    void CmEnterDirectory();
    void CmLanguage();
    void CmFileTypes();
    void CmView();
    void CmHelp();
    void CmExit();
    void CmFileInfo();
    void CmFont();
    void CmSortByExtension();
    void CmSortByName();
    void CmAbout();
    void CmSelectAll();
    void CmClearAll();
    void FileListFocused() { FocusId = static_cast<int16_t>(FileListId); }
    void DirListFocused() { FocusId = static_cast<int16_t>(DirListId); }
    void FileTypesFocused() { FocusId = static_cast<int16_t>(FileTypesId); }
    void DrivesFocused() { FocusId = static_cast<int16_t>(DrivesId); }
    void FocusLost() { FocusId = 0; }

    DECLARE_RESPONSE_TABLE(TSelWin);

private:
    static constexpr unsigned FileListId = 101;
    static constexpr unsigned DirListId = 102;
    static constexpr unsigned FileTypesId = 104;
    static constexpr unsigned DrivesId = 105;

    void ReadListFont();
    void FillFileTypes();
    void ShowLists();
    void DrawIcon(TDC& dc, const TRect& rect, int icon);

    // Tells the user when the listing left files or directories out; during
    // the setup the window is not yet on screen, and the notice waits.
    void ShowListingNotice();

    bool settingUp = false;
    std::string pendingNotice;
    std::unique_ptr<TBitmap> iconBitmap;
    std::unique_ptr<TMemoryDC> iconDC;
    // Cells of the widest name and extension fields of the file table, of
    // which the rows' columns are made.
    int widestName = 0;
    int widestExt = 0;
};
