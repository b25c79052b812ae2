#pragma once

class TWindow;

// A message box over owner (may be null) with the buttons and icon of flags
// (MessageBoxFlags.h); returns the button's result (IDOK, IDCANCEL, ...).
// Texts are UTF-8. It goes through the modal hook (ModalHook.h).
int ShowMessageBox(TWindow* owner, const char* text, const char* caption, unsigned flags);
