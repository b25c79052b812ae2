#include "platform/TClientDC.h"

#include "platform/ClientTargetQt.h"

TClientDC::TClientDC(TWindow& window) : TDC(ClientTargetOf(window)) {}
