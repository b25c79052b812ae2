/*
 * A half-open pixel rectangle: left and top belong to it, right and bottom do not. For (10, 20,
 * 30, 50) the width is 20 and the height 30.
 */
#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

// A rectangle whose right and bottom edges lie just outside it.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr TRect(const TPoint& origin, const TSize& size)
        : left(origin.x), top(origin.y), right(origin.x + size.cx), bottom(origin.y + size.cy) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {left, top}; }
    // True for reversed edges too, where Width or Height is negative.
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // With those numbers (29, 49) is inside, (30, 49) is not.
    constexpr bool Contains(const TPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool operator==(const TRect&) const = default;
};
