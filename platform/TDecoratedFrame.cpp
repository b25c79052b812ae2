/*
 * Builds a frame that stores the menu tracking choice and leaves everything else to TFrameWindow.
 */
#include "platform/TDecoratedFrame.h"

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* client,
                                 bool trackMenuSelection, TModule* module)
    : TFrameWindow(parent, title, client, false, module), trackMenuSelection_(trackMenuSelection) {}
