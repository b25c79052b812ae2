/*
 * Installs the program's menus, dialogs, icons and help text once per process. The work sits in
 * the initializer of a function-local static, which C++ runs on the first call while concurrent
 * callers wait for it to finish.
 */
#include "resources/Resources.h"

#include "resources/AboutDialog.h"
#include "resources/ExecDialog.h"
#include "resources/FileIcons.h"
#include "resources/HelpText.h"
#include "resources/LabelDialog.h"
#include "resources/LangDialog.h"
#include "resources/MainMenu.h"
#include "resources/MaskDialog.h"
#include "resources/ProgramIcon.h"
#include "resources/SelectDialog.h"
#include "resources/ViewerMenu.h"

void RegisterResources() {
    // If a registration throws, the static stays uninitialized and the next call runs the whole
    // list again.
    static const bool registered = [] {
        RegisterViewerMenu();
        RegisterLabelDialog();
        RegisterMainMenu();
        RegisterMainAccelerators();
        RegisterSelectDialog();
        RegisterAboutDialog();
        RegisterProgramIcon();
        RegisterFileIcons();
        RegisterHelpText();
        RegisterExecDialog();
        RegisterLangDialog();
        RegisterMaskDialog();
        return true;
    }();
    (void)registered;
}
