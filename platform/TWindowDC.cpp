#include "platform/TWindowDC.h"

#include "platform/ClientTargetQt.h"

TWindowDC::TWindowDC(TWindow& window) : TDC(ClientTargetOf(window)) {}
