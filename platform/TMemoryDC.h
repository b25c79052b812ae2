#pragma once

#include "platform/TDC.h"

// A context that draws into the bitmap selected into it.
class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(TDC& compatible);
    TMemoryDC(TDC& compatible, const TBitmap& bitmap);
};
