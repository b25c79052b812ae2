/*
 * Sets up the application and its main frame. The constructor registers the resources, which
 * InitMainWindow then refers to when it builds the frame, places it and gives it icon, menu and
 * accelerators.
 */
#include "app/kvoApp.h"

#include <cstdint>

#include "app/TDlgFrame.h"
#include "platform/SystemMetrics.h"
#include "platform/WindowStyles.h"
#include "resources/MainMenu.h"
#include "resources/ProgramIcon.h"
#include "resources/Resources.h"

namespace {

constexpr char ApplicationName[] = "Kelvano for Windows";

// The corner that centres size on a screen of screenSize, in the signed
// 16-bit arithmetic the frame's attributes had.
int CentredCorner(int screenSize, int size) {
    // Negative when the screen is the smaller: 1920 and 360 give 780, 320 and 360 give -20.
    return static_cast<int16_t>(static_cast<int16_t>(screenSize - size) / 2);
}

} // namespace

kvoApp::kvoApp(int argumentCount, TModule* module)
    : TApplication(ApplicationName, module), argumentCount(argumentCount) {
    RegisterResources();
}

void kvoApp::InitMainWindow() {
    auto* frame = new TDlgFrame(nullptr, GetName().c_str(), nullptr, true, GetModule());
    // A request to start minimised is kept; any other show state becomes normal.
    if (nCmdShow != SW_SHOWMINIMIZED) nCmdShow = SW_SHOWNORMAL;
    frame->Attr.Style &= ~WS_THICKFRAME;
    frame->Attr.W = NominalWidth;
    frame->Attr.H = NominalHeight;
    frame->Attr.X = CentredCorner(GetSystemMetrics(SM_CXSCREEN), NominalWidth);
    frame->Attr.Y = CentredCorner(GetSystemMetrics(SM_CYSCREEN), NominalHeight);
    frame->SetIcon(GetModule(), ProgramIcon);
    frame->AssignMenu(MainMenu);
    frame->Attr.AccelTable = MainAccelerators;
    SetMainWindow(frame);
    // A count of 1 is the program path alone.
    if (argumentCount == 1) EnableCtl3d(true);
}
