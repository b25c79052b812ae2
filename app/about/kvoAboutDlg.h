#pragma once

#include "platform/TDialog.h"

// The about box (dialog 22000): every text comes from its template; OK,
// Enter, Escape and Close end it. Each opening is a new object.
class kvoAboutDlg : public TDialog {
public:
    kvoAboutDlg(TWindow* parent, int resId, TModule* module = nullptr);

    void SetupWindow() override;
};
