/*
 * Draws the program icon as text, one character per pixel, and turns it into PNG data. PixelArtOf
 * joins the rows with the palette, EncodePng packs the result, and RegisterProgramIcon files it
 * under the icon's id. Palette and PNG are each built once, on first use, and handed out by
 * reference.
 */
#include "resources/ProgramIcon.h"

#include <string_view>

#include "platform/ImageResources.h"
#include "resources/PngImage.h"

namespace {

// 32 strings of 32 characters, in step with ProgramIconSize. Each character used here has its
// entry in ProgramIconPalette.
const std::vector<std::string_view> Rows = {
    "................................", "................................",
    "....kkkkkkkkkkkkkkkk............", "....kwwwwwwwwwwwwwwkk...........",
    "....kwwwwwwwwwwwwwwksk..........", "....kwwwwwwwwwwwwwwkssk.........",
    "....kwwwwwwwwwwwwwwksssk........", "....kwwbbbbbbbbbwwwkssssk.......",
    "....kwwbbbbbbbbbwwwkkkkkkk......", "....kwwwwwwwwwwwwwwwwwwwwk......",
    "....kwwbbbbbbbbbbbbbbwwwwk......", "....kwwbbbbbbbbbbbbbbwwwwk......",
    "....kwwwwwwwwwwwwwwwwwwwwk......", "....kwwwwgggggggggggwwwwwk......",
    "....kwwwwgggggggggggwwwwwk......", "....kwwwwwwwwwwwwwwwwwwwwk......",
    "....kwwwwbbbbbbbbbbbbbwwwk......", "....kwwwwbbbbbbbbbbbbbwwwk......",
    "....kwwwwwwwwwwwwwwwwwkkkkkk....", "....kwwgggggggwwwwwwkkrrrrrrkk..",
    "....kwwgggggggwwwwwkkrrrrrrrrkk.", "....kwwwwwwwwwwwwwwkrwrwrwryyrk.",
    "....kwwbbbbbbbbbbbkrrwrwrwyyrrrk", "....kwwbbbbbbbbbbbkrrwrwryywrrrk",
    "....kwwwwwwwwwwwwwkrrwrwyyrwrrrk", "....kwwbbbbbwwwwwwkrrwryywrwrrrk",
    "....kwwbbbbbwwwwwwkrrwyyrwrwrrrk", "....kwwwwwwwwwwwwwkrryywrwrwrrrk",
    "....kwwwwwwwwwwwwwwkyyrwrwrwrrk.", "....kkkkkkkkkkkkkkkkkrrrrrrrrkk.",
    "....................kkrrrrrrkk..", "......................kkkkkk....",
};

} // namespace

const std::vector<TPaletteEntry>& ProgramIconPalette() {
    // Colours read opacity, red, green, blue from the top byte down: 'b' is 0xFF000080, an opaque
    // dark blue, and '.' has opacity 00, so the background shows through.
    static const std::vector<TPaletteEntry> palette = {
        {'.', 0x00000000}, {'k', 0xFF000000}, {'w', 0xFFFFFFFF}, {'s', 0xFFC0C0C0},
        {'b', 0xFF000080}, {'g', 0xFF008000}, {'r', 0xFFFF0000}, {'y', 0xFFFFFF00},
    };
    return palette;
}

const std::vector<unsigned char>& ProgramIconPng() {
    // Rows is filled during static initialization, so the first call has to come after that and
    // not from another file's static initializer.
    static const std::vector<unsigned char> png = EncodePng(PixelArtOf(Rows, ProgramIconPalette()));
    return png;
}

void RegisterProgramIcon() {
    RegisterIconResource(ProgramIcon, ProgramIconPng());
}
