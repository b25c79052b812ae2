/*
 * Places a viewer's frame on screen from the stored geometry and its index, and reports its end to
 * the owner. Destroy does the closing work and the destructor calls it again, so it must bear
 * repeated calls.
 */
#include "viewer/ui/TMdlEdit.h"

#include "platform/Messages.h"
#include "platform/SystemMetrics.h"
#include "resources/Resources.h"
#include "settings/Profile.h"
#include "viewer/FrameGeometry.h"
#include "viewer/ui/TMdlDraw.h"

namespace {

// The owner counts its viewers down on this notice.
constexpr unsigned CmViewerGone = 1002;

} // namespace

TMdlEdit::TMdlEdit(TWindow* parent, const char* title, TWindow* client, bool trackMenuSelection,
                   TModule* module, const TFileEntry& entry, int viewerIndex)
    : TDecoratedFrame(parent, title,
                      client != nullptr ? client : new TMdlDraw(nullptr, title, module, entry),
                      trackMenuSelection, module),
      Owner(parent), ViewerIndex(static_cast<int16_t>(viewerIndex)) {
    const TFrameGeometry place = ViewerFrameGeometry(Profile(), GetSystemMetrics(SM_CXSCREEN),
                                                     GetSystemMetrics(SM_CYSCREEN), ViewerIndex);
    Attr.X = place.X;
    Attr.Y = place.Y;
    Attr.W = place.W;
    Attr.H = place.H;
    RegisterResources();
    AssignMenu(ViewerMenu);
}

TMdlEdit::~TMdlEdit() {
    Destroy(0);
}

void TMdlEdit::Destroy(int retValue) {
    if (IsWindow()) TDecoratedFrame::Destroy(retValue);
    // Owner also marks whether this has run: it is cleared after the notice, so a later call stops
    // here. A frame made without a parent stops here too, and stores no place.
    if (Owner == nullptr) return;
    Owner->SendMessage(WM_COMMAND, CmViewerGone);
    Owner = nullptr;
    // The attributes hold the last normal place, also when maximized.
    if (ViewerIndex == 0) StoreViewerFrameGeometry(Profile(), {Attr.X, Attr.Y, Attr.W, Attr.H});
}
