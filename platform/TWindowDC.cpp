/*
 * Draws into whatever image ClientTargetOf picks for the window: its backing image, or a scratch
 * one.
 */
#include "platform/TWindowDC.h"

#include "platform/qt/ClientTarget.h"

TWindowDC::TWindowDC(TWindow& window) : TDC(ClientTargetOf(window)) {}
