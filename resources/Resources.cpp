#include "resources/Resources.h"

#include "resources/ViewerMenu.h"

void RegisterResources() {
    static const bool registered = [] {
        RegisterViewerMenu();
        return true;
    }();
    (void)registered;
}
