/*
 * Edits the language choice through two records of the caller. The transfer buffer carries the
 * control states, while the dialect index travels separately through param_: SetupWindow selects
 * it in the combo box and CmAgree stores it back.
 */
#include "count/ui/Tlang.h"

#include "count/engine/DirectiveTable.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TRadioButton.h"
#include "resources/LangDialog.h"

namespace {

constexpr int AgreeResult = 0;
constexpr int CancelResult = 1;

} // namespace

// Enter arrives as IDOK and Escape as IDCANCEL: they act as the two buttons.
DEFINE_RESPONSE_TABLE1(Tlang, TDialog)
EV_COMMAND(LangAgree, CmAgree), EV_COMMAND(IDOK, CmAgree), EV_COMMAND(LangCancel, CmCancel),
    EV_COMMAND(IDCANCEL, CmCancel), END_RESPONSE_TABLE;

Tlang::Tlang(TWindow* parent, int resId, TlangXfer& state, TExecParam& param)
    : TDialog(parent, resId), Asm(new TRadioButton(this, LangAsm)),
      ByExtension(new TRadioButton(this, LangByExtension)),
      Basic(new TRadioButton(this, LangBasic)), Cpp(new TRadioButton(this, LangCpp)),
      BraceOption(new TCheckBox(this, LangBrace)), LabelOption(new TCheckBox(this, LangLabel)),
      DataAreaOption(new TCheckBox(this, LangDataArea)),
      Dialects(new TComboBox(this, LangDialects)), StructOption(new TCheckBox(this, LangStruct)),
      Pascal(new TRadioButton(this, LangPascal)), param_(param) {
    // The buffer is used in place, so state must outlive the dialog.
    SetTransferBuffer(&state);
}

void Tlang::SetupWindow() {
    TDialog::SetupWindow();
    const int dialect = param_.DialectIndex;
    // An index outside the table shows no selection instead of a wrong dialect.
    Dialects->SetSelIndex(dialect >= 0 && dialect < DialectCount ? dialect : -1);
}

void Tlang::CmAgree() {
    // A refusal leaves the dialog open and both records untouched.
    if (!CanClose()) return;
    TransferData(tdGetData);
    // With nothing selected this is -1, which counts with an empty directive table.
    param_.DialectIndex = static_cast<int16_t>(Dialects->GetSelIndex());
    CloseWindow(AgreeResult);
}

void Tlang::CmCancel() {
    CloseWindow(CancelResult);
}

void Tlang::EvClose() {
    CloseWindow(CancelResult);
}
