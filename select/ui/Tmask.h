#pragma once

#include <array>

#include "platform/TDialog.h"
#include "select/ui/TmaskXfer.h"

class TEdit;

// The file-type categories 1 to 5 (dialog 202) on the caller's record of
// texts. OK takes every field back and closes with 0; "ｷｬﾝｾﾙ", Escape and
// Close leave the record as it was and close with 1; "初期化" puts the
// built-in categories into the fields only.
class Tmask : public TDialog {
public:
    Tmask(TWindow* parent, int resId, TmaskXfer* xfer);

    void EvClose() override;

    // In the order of TmaskXfer.
    std::array<TEdit*, TmaskFieldCount> Edits;

protected:
    void CmOk();
    void CmCancel();
    void CmDefaults();

    DECLARE_RESPONSE_TABLE(Tmask);
};
