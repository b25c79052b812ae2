#include "resources/Resources.h"

#include "resources/ExecDialog.h"
#include "resources/LangDialog.h"
#include "resources/MaskDialog.h"
#include "resources/ViewerMenu.h"

void RegisterResources() {
    static const bool registered = [] {
        RegisterViewerMenu();
        RegisterExecDialog();
        RegisterLangDialog();
        RegisterMaskDialog();
        return true;
    }();
    (void)registered;
}
