#pragma once

#include "platform/TDC.h"

class TWindow;

// Draws into a window's client area at any time: into its backing image,
// and the touched area shows on screen at the next chance.
class TClientDC : public TDC {
public:
    explicit TClientDC(TWindow& window);
};
