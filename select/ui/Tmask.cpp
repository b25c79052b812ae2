/*
 * Runs the file-type dialog on 35 edit controls tied to a transfer record. CmOk copies the
 * controls into the record, while CmDefaults changes just the controls, so the defaults reach the
 * record through a later OK.
 */
#include "select/ui/Tmask.h"

#include "platform/TEdit.h"
#include "resources/MaskDialog.h"
#include "select/SelectionSettings.h"

namespace {

constexpr int OkResult = 0;
constexpr int CancelResult = 1;

// What "初期化" puts into the fields is the categories' and tab widths'
// defaults, but for row 4's name, which differs from the settings' default on
// purpose.
constexpr int ResetNameRow = 4;
constexpr const char* ResetName = "PASCAL";

static_assert(TmaskRows == FileTypeRows && TmaskExtSlots == 5);

} // namespace

// Escape arrives as IDCANCEL.
DEFINE_RESPONSE_TABLE1(Tmask, TDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel),
    EV_COMMAND(MaskDefaults, CmDefaults), END_RESPONSE_TABLE;

Tmask::Tmask(TWindow* parent, int resId, TmaskXfer* xfer) : TDialog(parent, resId) {
    // The record is transferred control by control in the order of construction, so MaskEditIds
    // must list the ids in the field order of TmaskXfer.
    for (int i = 0; i < TmaskFieldCount; ++i)
        Edits[static_cast<std::size_t>(i)] = new TEdit(this, MaskEditIds[i], TmaskTextSize);
    if (xfer != nullptr) SetTransferBuffer(xfer);
}

void Tmask::CmOk() {
    if (!CanClose()) return;
    // The texts have to be read while the controls still exist, before the window closes.
    TransferData(tdGetData);
    CloseWindow(OkResult);
}

void Tmask::CmCancel() {
    CloseWindow(CancelResult);
}

void Tmask::EvClose() {
    CloseWindow(CancelResult);
}

void Tmask::CmDefaults() {
    const TFileCategoryTable& defaults = DefaultCategories();
    for (int row = 1; row <= TmaskRows; ++row) {
        const TFileCategory& category = defaults[static_cast<std::size_t>(row)];
        Edits[static_cast<std::size_t>(TmaskNameField(row))]->SetText(
            row == ResetNameRow ? ResetName : category.Name.c_str());
        // Row 2, slot 3 is field 6 + 3 = 9; row 5, slot 3 is 29 + 3 = 32.
        for (int slot = 1; slot <= TmaskExtSlots; ++slot)
            Edits[static_cast<std::size_t>(TmaskExtField(row, slot))]->SetText(
                category.Ext[static_cast<std::size_t>(slot - 1)].c_str());
        Edits[static_cast<std::size_t>(TmaskTabField(row))]->SetText(TabKeyOfRow(row).Default);
    }
}
