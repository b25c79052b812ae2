#pragma once

#include "platform/TFrameWindow.h"

// The main frame: its only content is the file selection, which it makes
// itself when given no client and owns for its whole life. Commands of its
// menu go on to the file selection.
class TDlgFrame : public TFrameWindow {
public:
    TDlgFrame(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
              TModule* module);
    ~TDlgFrame() override;

    // The window class the frame is registered under.
    const char* GetClassName() override;
};
