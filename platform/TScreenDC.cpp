/*
 * Gives font measuring a context on its own 1 by 1 pixel target.
 */
#include "platform/TScreenDC.h"

#include "platform/qt/DCTarget.h"

TScreenDC::TScreenDC() : TDC({std::make_shared<TDCTarget>(QSize(1, 1)), true}) {}
