#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Small images written in the source as rows of characters, one character per
// pixel, and turned into PNG data that the windowing layer decodes.
struct TPaletteEntry {
    char Key;
    // 0xAARRGGBB; alpha 0 is transparent.
    std::uint32_t Argb;
};

struct TPixelArt {
    int Width = 0;
    int Height = 0;
    // Row by row, 0xAARRGGBB.
    std::vector<std::uint32_t> Pixels;
};

// rows must all be width characters long and use only keys of palette.
TPixelArt PixelArtOf(const std::vector<std::string_view>& rows,
                     const std::vector<TPaletteEntry>& palette);

// An RGBA PNG of the image (uncompressed deflate blocks: these images are
// tiny).
std::vector<unsigned char> EncodePng(const TPixelArt& image);
