/*
 * Packs a colour into 24 bits with red lowest, so equality and Value work on one plain number.
 */
#pragma once

#include <cstdint>

// A colour as the program stores it: 0x00BBGGRR.
class TColor {
public:
    constexpr TColor() = default;
    // The top byte is dropped, so 0xFF0000FF and 0x000000FF are the same red.
    constexpr TColor(std::uint32_t value) : value_(value & 0x00FFFFFFu) {}
    // Parts are cut to eight bits, not clamped: 256 becomes 0. Red 1, green 2, blue 3 give
    // 0x030201.
    constexpr TColor(int red, int green, int blue)
        : value_(static_cast<std::uint32_t>(red & 0xFF) |
                 (static_cast<std::uint32_t>(green & 0xFF) << 8) |
                 (static_cast<std::uint32_t>(blue & 0xFF) << 16)) {}

    constexpr int Red() const { return static_cast<int>(value_ & 0xFF); }
    constexpr int Green() const { return static_cast<int>((value_ >> 8) & 0xFF); }
    constexpr int Blue() const { return static_cast<int>((value_ >> 16) & 0xFF); }
    constexpr std::uint32_t Value() const { return value_; }
    constexpr bool operator==(const TColor&) const = default;

    static const TColor Black;
    static const TColor White;
    static const TColor LtGray;
    static const TColor Gray;

private:
    std::uint32_t value_ = 0;
};

// Defined outside the class because TColor is still incomplete inside its own body.
inline constexpr TColor TColor::Black{0x000000u};
inline constexpr TColor TColor::White{0xFFFFFFu};
inline constexpr TColor TColor::LtGray{0xC0C0C0u};
inline constexpr TColor TColor::Gray{0x808080u};
