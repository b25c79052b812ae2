#pragma once

#include "platform/TFrameWindow.h"

// A frame that may carry decorations around its client. With menu tracking
// off no menu help text is shown; the program adds no decorations.
class TDecoratedFrame : public TFrameWindow {
public:
    TDecoratedFrame(TWindow* parent, const char* title, TWindow* client,
                    bool trackMenuSelection = false, TModule* module = nullptr);

    bool TracksMenuSelection() const { return trackMenuSelection_; }

private:
    bool trackMenuSelection_;
};
