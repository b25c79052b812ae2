#pragma once

#include <cstddef>
#include <optional>
#include <span>

// Image data the program registers at start-up by resource id: bitmaps for
// TBitmap and icons for TFrameWindow::SetIcon. The data must outlive the
// program (static arrays).
void RegisterBitmapResource(int resId, std::span<const unsigned char> data);
void RegisterIconResource(int resId, std::span<const unsigned char> data);

std::optional<std::span<const unsigned char>> FindBitmapResource(int resId);
std::optional<std::span<const unsigned char>> FindIconResource(int resId);
