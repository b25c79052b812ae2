#pragma once

#include "platform/TDC.h"

// The context a window's Paint receives: clipped to the area being painted.
// Only the platform makes it.
class TPaintDC : public TDC {
public:
    TPaintDC(std::shared_ptr<TDCTarget> target, const TRect& area);
};
