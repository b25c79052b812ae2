#pragma once

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// The primary screen's width or height in pixels; 0 for other indexes.
int GetSystemMetrics(int index);
