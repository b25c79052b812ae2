#pragma once

#include "platform/TDialog.h"
#include "viewer/TLabelIndex.h"

class TListBox;

// A viewer's label list: every index entry as a row, sorted by name without
// regard to case. Choosing a row moves the viewer there at once and the list
// stays open; OK and closing each tell the viewer once that it has gone.
// Modeless, a top-level window of the viewer's frame.
class TLabel : public TDialog {
public:
    // The index must outlive the dialog (it is the viewer's).
    TLabel(TWindow* viewer, int resId, const TLabelIndex& index);

    void SetupWindow() override;
    void EvClose() override;

    TListBox* const List;

private:
    void CmClose();
    void Jump();
    void TellViewer(unsigned command);

    const TLabelIndex& Index;
    TWindow* const Viewer;

    DECLARE_RESPONSE_TABLE(TLabel);
};
