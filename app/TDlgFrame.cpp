/*
 * Wraps the given client, or a new TSelWin, in a frame and takes both down again.
 */
#include "app/TDlgFrame.h"

#include "resources/SelectDialog.h"
#include "select/ui/TSelWin.h"

TDlgFrame::TDlgFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                     TModule* module)
    : TFrameWindow(parent, title, client != nullptr ? client : new TSelWin(nullptr, SelectDialog),
                   shrinkToClient, module) {}

TDlgFrame::~TDlgFrame() {
    // Both windows are destroyed before the client object is deleted, the frame's window first.
    if (IsWindow()) Destroy();
    if (TWindow* client = GetClientWindow()) {
        if (client->IsWindow()) client->Destroy();
        delete client;
    }
}

const char* TDlgFrame::GetClassName() {
    return "Kelvano";
}
