#pragma once

// The state of a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) as of the
// input event being handled: negative while it is down. Other keys read as
// up.
short GetKeyState(int virtualKey);
