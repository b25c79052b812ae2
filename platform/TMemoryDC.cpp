/*
 * A new memory context draws on a private 1 by 1 pixel target until a bitmap is selected.
 */
#include "platform/TMemoryDC.h"

#include "platform/TBitmap.h"
#include "platform/qt/DCTarget.h"

TMemoryDC::TMemoryDC() : TDC({std::make_shared<TDCTarget>(QSize(1, 1)), false}) {
    memory_ = true;
}

TMemoryDC::TMemoryDC(TDC&) : TMemoryDC() {}

TMemoryDC::TMemoryDC(TDC& compatible, const TBitmap& bitmap) : TMemoryDC(compatible) {
    SelectObject(bitmap);
}
