#pragma once

// Messages that TWindow::SendMessage delivers.
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;

// The frame's exit command: closes the application's main window.
inline constexpr unsigned CM_EXIT = 24310;

using TResult = long;
using TParam1 = unsigned;
using TParam2 = long;
