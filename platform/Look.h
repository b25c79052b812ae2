#pragma once

#include "platform/TColor.h"

// Dialogs and their controls have one of two looks, chosen by
// TApplication::EnableCtl3d when they are created: three-dimensional (grey
// faces, bevelled buttons, sunken fields and etched frames) or plain (white
// faces, flat black borders).
bool Ctl3dLook();
// The colour of a dialog's face in the current look.
TColor DialogFaceColor();
