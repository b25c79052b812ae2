#pragma once

// Platform-internal: Qt keys and virtual-key codes.

#include <Qt>

// 0 when the key has no virtual-key code.
unsigned VirtualKeyOf(int qtKey);
// Qt::Key_unknown when the code has no Qt key.
int QtKeyOf(unsigned virtualKey);
