#include "platform/TScreenDC.h"

#include "platform/DCTargetQt.h"

TScreenDC::TScreenDC() : TDC({std::make_shared<TDCTarget>(QSize(1, 1)), true}) {}
