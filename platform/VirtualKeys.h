/*
 * Gives the key codes, the wheel unit and the modifier bits that the key and mouse hooks of
 * TWindow receive. Key codes are plain numbers to compare for equality, while the MK_ values are
 * single bits that combine with |. KeyMap.cpp converts between the key codes and Qt's keys.
 */
#pragma once

// Virtual-key codes of EvKeyDown and EvKeyUp. Letters and digits are their
// ASCII upper-case codes ('A', '0').
inline constexpr unsigned VK_BACK = 0x08;
// Shift+Tab, which Qt reports as Key_Backtab, arrives as this code too.
inline constexpr unsigned VK_TAB = 0x09;
// Stands for both the main Return key and the keypad's Enter.
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_SHIFT = 0x10;
inline constexpr unsigned VK_CONTROL = 0x11;
inline constexpr unsigned VK_MENU = 0x12;
inline constexpr unsigned VK_PAUSE = 0x13;
inline constexpr unsigned VK_CAPITAL = 0x14;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_SPACE = 0x20;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_END = 0x23;
inline constexpr unsigned VK_HOME = 0x24;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;
inline constexpr unsigned VK_INSERT = 0x2D;
inline constexpr unsigned VK_DELETE = 0x2E;
// VK_F1 to VK_F12 must stay consecutive, because KeyMap.cpp computes them as an offset: F5 is 0x70
// + 4 = 0x74.
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F2 = 0x71;
inline constexpr unsigned VK_F3 = 0x72;
inline constexpr unsigned VK_F4 = 0x73;
inline constexpr unsigned VK_F5 = 0x74;
inline constexpr unsigned VK_F6 = 0x75;
inline constexpr unsigned VK_F7 = 0x76;
inline constexpr unsigned VK_F8 = 0x77;
inline constexpr unsigned VK_F9 = 0x78;
inline constexpr unsigned VK_F10 = 0x79;
inline constexpr unsigned VK_F11 = 0x7A;
inline constexpr unsigned VK_F12 = 0x7B;

// One notch of a mouse wheel in EvMouseWheel.
inline constexpr int WHEEL_DELTA = 120;

// Modifier bits of EvRButtonDown and EvMouseWheel.
inline constexpr unsigned MK_LBUTTON = 0x0001;
// Shift with the right button held gives 0x0004 | 0x0002 = 0x0006.
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr unsigned MK_MBUTTON = 0x0010;
