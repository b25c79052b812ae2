#include "resources/Resources.h"

#include "resources/LabelDialog.h"
#include "resources/ViewerMenu.h"

void RegisterResources() {
    static const bool registered = [] {
        RegisterViewerMenu();
        RegisterLabelDialog();
        return true;
    }();
    (void)registered;
}
