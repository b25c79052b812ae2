#pragma once

#include "count/ui/TExecParam.h"
#include "count/ui/TlangXfer.h"
#include "platform/TDialog.h"

class TCheckBox;
class TComboBox;
class TRadioButton;

// The language and options of a count (dialog 205), on the caller's state
// record. "了解" and Enter take every control back, set the dialect index of
// the count request and close with 0; "ｷｬﾝｾﾙ", Escape and Close leave both
// as they were and close with 1.
class Tlang : public TDialog {
public:
    Tlang(TWindow* parent, int resId, TlangXfer& state, TExecParam& param);

    void SetupWindow() override;
    void EvClose() override;

    // In the order of TlangXfer.
    TRadioButton* Asm;
    TRadioButton* ByExtension;
    TRadioButton* Basic;
    TRadioButton* Cpp;
    TCheckBox* BraceOption;
    TCheckBox* LabelOption;
    TCheckBox* DataAreaOption;
    TComboBox* Dialects;
    TCheckBox* StructOption;
    TRadioButton* Pascal;

protected:
    void CmAgree();
    void CmCancel();

    DECLARE_RESPONSE_TABLE(Tlang);

private:
    TExecParam& param_;
};
