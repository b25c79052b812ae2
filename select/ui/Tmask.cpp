#include "select/ui/Tmask.h"

#include "platform/TEdit.h"
#include "resources/MaskDialog.h"

namespace {

constexpr int OkResult = 0;
constexpr int CancelResult = 1;

struct TDefaultRow {
    const char* Name;
    const char* Ext[TmaskExtSlots];
    const char* Tab;
};

// What "初期化" puts into the fields; row 4's name differs from the
// settings' default on purpose.
constexpr TDefaultRow DefaultRows[TmaskRows] = {
    {"ｱｾﾝﾌﾞﾘ言語", {"INC", "ASM", "", "", ""}, "8"}, {"BASIC言語", {"BAS", "", "", "", ""}, "8"},
    {"C/C++言語", {"H", "C", "CPP", "RC", ""}, "4"}, {"PASCAL", {"PAS", "", "", "", ""}, "4"},
    {"その他", {"COM", "EXE", "BAT", "", ""}, "8"},
};

} // namespace

// Escape arrives as IDCANCEL.
DEFINE_RESPONSE_TABLE1(Tmask, TDialog)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel),
    EV_COMMAND(MaskDefaults, CmDefaults), END_RESPONSE_TABLE;

Tmask::Tmask(TWindow* parent, int resId, TmaskXfer* xfer) : TDialog(parent, resId) {
    for (int i = 0; i < TmaskFieldCount; ++i)
        Edits[static_cast<std::size_t>(i)] = new TEdit(this, MaskEditIds[i], TmaskTextSize);
    if (xfer != nullptr) SetTransferBuffer(xfer);
}

void Tmask::CmOk() {
    if (!CanClose()) return;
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
    for (int row = 1; row <= TmaskRows; ++row) {
        const TDefaultRow& texts = DefaultRows[row - 1];
        Edits[static_cast<std::size_t>(TmaskNameField(row))]->SetText(texts.Name);
        for (int slot = 1; slot <= TmaskExtSlots; ++slot)
            Edits[static_cast<std::size_t>(TmaskExtField(row, slot))]->SetText(texts.Ext[slot - 1]);
        Edits[static_cast<std::size_t>(TmaskTabField(row))]->SetText(texts.Tab);
    }
}
