#include "platform/TMemoryDC.h"

#include "platform/DCTargetQt.h"
#include "platform/TBitmap.h"

TMemoryDC::TMemoryDC() : TDC({std::make_shared<TDCTarget>(QSize(1, 1)), false}) {
    memory_ = true;
}

TMemoryDC::TMemoryDC(TDC&) : TMemoryDC() {}

TMemoryDC::TMemoryDC(TDC& compatible, const TBitmap& bitmap) : TMemoryDC(compatible) {
    SelectObject(bitmap);
}
