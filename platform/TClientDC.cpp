/*
 * Hands the window's own drawing target to the general drawing context.
 */
#include "platform/TClientDC.h"

#include "platform/qt/ClientTarget.h"

TClientDC::TClientDC(TWindow& window) : TDC(ClientTargetOf(window)) {}
