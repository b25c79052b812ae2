#pragma once

// Platform-internal: the image a client context of a window draws into.

#include "platform/TDC.h"

class TWindow;

// The window's backing image, or a scratch image (not valid) when it has
// none.
TDCTargetRef ClientTargetOf(TWindow& window);
