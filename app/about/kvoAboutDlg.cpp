/*
 * Makes sure the resources are registered before TDialog is constructed with resId.
 */
#include "app/about/kvoAboutDlg.h"

#include "resources/Resources.h"

namespace {

// Called in the base initialiser because the constructor's body would run too late.
int Registered(int resId) {
    RegisterResources();
    return resId;
}

} // namespace

kvoAboutDlg::kvoAboutDlg(TWindow* parent, int resId, TModule* module)
    : TDialog(parent, Registered(resId), module) {}

void kvoAboutDlg::SetupWindow() {
    TDialog::SetupWindow();
}
