#pragma once

#include <cstdint>

#include "base/FileEntry.h"
#include "platform/TDecoratedFrame.h"

// The frame of one viewer. It opens at the place kept in the settings,
// each further viewer cascaded from the first; it tells its owner once that
// it has gone; the first viewer keeps its place and size for the next one.
// Every menu command goes on to the viewer window, its client.
class TMdlEdit : public TDecoratedFrame {
public:
    // Without a client the frame makes the viewer window for entry.
    TMdlEdit(TWindow* parent, const char* title, TWindow* client, bool trackMenuSelection,
             TModule* module, const TFileEntry& entry, int viewerIndex);
    ~TMdlEdit() override;

    // Runs once however often it is called (the destructor calls it too):
    // the notice to the owner and, for the first viewer, its place stored.
    void Destroy(int retValue = 0) override;

    TWindow* Owner;
    const int16_t ViewerIndex;
};
