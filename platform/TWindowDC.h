#pragma once

#include "platform/TDC.h"

class TWindow;

// The whole window; the desktop draws the frame, so this is the client area.
class TWindowDC : public TDC {
public:
    explicit TWindowDC(TWindow& window);
};
