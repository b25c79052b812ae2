/*
 * Shows the index entries in a sorted list box and sends the viewer a command when one is selected
 * or the dialog closes. Sorting separates a row's position from its place in the index, so
 * SetupWindow writes the ordinal into the row text and Jump reads it back from there.
 */
#include "viewer/ui/TLabel.h"

#include "platform/TListBox.h"
#include "resources/LabelDialog.h"
#include "resources/Resources.h"
#include "resources/ViewerCommands.h"
#include "viewer/LabelRows.h"

namespace {

// Lets the resources be registered inside the initialiser list, before the TDialog constructor
// receives the id.
int RegisteredDialog(int resId) {
    RegisterResources();
    return resId;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TLabel, TDialog)
EV_COMMAND(IDOK, CmClose), EV_CHILD_NOTIFY(LabelListBox, LBN_SELCHANGE, Jump), END_RESPONSE_TABLE;

TLabel::TLabel(TWindow* viewer, int resId, const TLabelIndex& index)
    : TDialog(viewer, RegisteredDialog(resId)), List(new TListBox(this, LabelListBox)),
      Index(index), Viewer(viewer) {}

// Rows are built once; the list box sorts them as they come, so equal names
// stay in file order through the right-aligned ordinal.
void TLabel::SetupWindow() {
    TDialog::SetupWindow();
    List->ClearList();
    const int width = LabelNumberWidth(Index.LabelCount());
    int ordinal = 0;
    for (const IndexEntry& entry : Index.Entries())
        List->AddString(
            LabelRowText(LabelDisplayName(entry.name, Index.Encoding()), ordinal++, width).c_str());
}

void TLabel::Jump() {
    const int selected = List->GetSelIndex();
    if (selected < 0) return;
    const std::optional<int> ordinal = LabelRowOrdinal(List->GetString(selected));
    if (ordinal) TellViewer(CmIndexEntry + static_cast<unsigned>(*ordinal));
}

void TLabel::CmClose() {
    TellViewer(CmLabelListClosed);
    CloseWindow(IDCANCEL);
}

void TLabel::EvClose() {
    TDialog::EvClose();
    TellViewer(CmLabelListClosed);
}

// SendMessage returns only after the viewer has handled the command, so in CmClose the viewer
// hears of the closing before CloseWindow runs.
void TLabel::TellViewer(unsigned command) {
    if (Viewer != nullptr) Viewer->SendMessage(WM_COMMAND, command);
}
