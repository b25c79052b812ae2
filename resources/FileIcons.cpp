/*
 * Draws the list icons from rows of characters and registers them as one PNG bitmap. BuildStrip
 * collects the eight icons, turns each into colours with PixelArtOf and writes it twice into a
 * strip of 96 x 24 pixels, as a mask above and as an image below, before EncodePng packs the
 * strip. The lettered pages are made from one page drawing, so a change to Page shows in all of
 * them.
 */
#include "resources/FileIcons.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ImageResources.h"
#include "resources/PngImage.h"

namespace {

using TIconRows = std::array<std::string_view, FileIconSize>;

// '.' is outside the icon.
const std::vector<TPaletteEntry> Palette = {
    {'.', 0xFF000000}, {'k', 0xFF000000}, {'w', 0xFFFFFFFF}, {'y', 0xFFFFFF00}, {'o', 0xFF808000},
    {'r', 0xFFFF0000}, {'g', 0xFF008000}, {'G', 0xFF00FF00}, {'b', 0xFF000080}, {'s', 0xFFC0C0C0},
};

constexpr TIconRows UpArrow = {
    ".....kk.....", "....kGGk....", "...kGGGGk...", "..kGGGGGGk..", ".kGGGGGGGGk.", "kkkkGGGGkkkk",
    "...kGGGGk...", "...kGGGGk...", "...kGGGGk...", "...kGGGGk...", "...kkkkkk...", "............",
};

constexpr TIconRows Folder = {
    "............", "............", ".kkkkk......", "kyyyyyk.....", "kyyyyyykkkk.", "kyyyyyyyyyyk",
    "kyyyyyyyyyyk", "kyyyyyyyyyyk", "kyyyyyyyyyyk", "koooooooooyk", ".kkkkkkkkkk.", "............",
};

// A white page; a letter is drawn over rows 4 to 10, columns 4 to 8.
constexpr TIconRows Page = {
    ".kkkkkkk....", ".kwwwwwkk...", ".kwwwwwksk..", ".kwwwwwkkkk.", ".kwwwwwwwwk.", ".kwwwwwwwwk.",
    ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kwwwwwwwwk.", ".kkkkkkkkkk.",
};

using TLetter = std::array<std::string_view, 7>;
// Five columns by seven rows; placed at 4, 4 on the page, a letter stays inside the border. Only
// 'r' is drawn, so the dots let the page show through.
constexpr TLetter LetterA = {".rrr.", "r...r", "r...r", "rrrrr", "r...r", "r...r", "r...r"};
constexpr TLetter LetterB = {"rrrr.", "r...r", "r...r", "rrrr.", "r...r", "r...r", "rrrr."};
constexpr TLetter LetterC = {".rrr.", "r...r", "r....", "r....", "r....", "r...r", ".rrr."};
constexpr TLetter LetterP = {"rrrr.", "r...r", "r...r", "rrrr.", "r....", "r....", "r...."};

constexpr TIconRows SmallWindow = {
    "............", "kkkkkkkkkkkk", "kbbbbbbbbwbk", "kbbbbbbbbbbk", "kkkkkkkkkkkk", "kwwwwwwwwwwk",
    "kwwwwwwwwwwk", "kwwwwwwwwwwk", "kwwwwwwwwwwk", "kwwwwwwwwwwk", "kkkkkkkkkkkk", "............",
};

using TIcon = std::vector<std::string>;

// The drawings are read-only views; the copy into strings lets Lettered change single pixels.
TIcon IconOf(const TIconRows& rows) {
    return TIcon(rows.begin(), rows.end());
}

// The page with a red letter over it.
TIcon Lettered(const TLetter& letter) {
    TIcon icon = IconOf(Page);
    for (std::size_t y = 0; y < letter.size(); ++y) {
        for (std::size_t x = 0; x < letter[y].size(); ++x) {
            if (letter[y][x] == 'r') icon[4 + y][4 + x] = 'r';
        }
    }
    return icon;
}

std::vector<unsigned char> BuildStrip() {
    // The order is the icon number that FileIcons.h describes, so a new drawing must not shift the
    // others. With fewer entries than FileIconCount the rest would be empty icons, whose rows the
    // loop below would still read.
    const std::array<TIcon, FileIconCount> icons = {
        IconOf(UpArrow),   IconOf(Folder),    Lettered(LetterA), Lettered(LetterB),
        Lettered(LetterC), Lettered(LetterP), IconOf(Page),      IconOf(SmallWindow),
    };
    TPixelArt strip;
    strip.Width = FileIconSize * FileIconCount;
    strip.Height = 2 * FileIconSize;
    strip.Pixels.assign(static_cast<std::size_t>(strip.Width * strip.Height), 0);
    for (int n = 0; n < FileIconCount; ++n) {
        const TIcon& icon = icons[static_cast<std::size_t>(n)];
        const TPixelArt art =
            PixelArtOf(std::vector<std::string_view>(icon.begin(), icon.end()), Palette);
        for (int y = 0; y < FileIconSize; ++y) {
            for (int x = 0; x < FileIconSize; ++x) {
                // Decided by the character and not by the colour, since '.' and 'k' are both
                // opaque black in the palette.
                const bool inside =
                    icon[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.';
                // Pixel 2, 3 of the folder (n = 1) is in column 14: its mask goes to 3 * 96 + 14 =
                // 302 and, being inside, is black; its yellow goes to 15 * 96 + 14 = 1454.
                const auto column = static_cast<std::size_t>(n * FileIconSize + x);
                const auto width = static_cast<std::size_t>(strip.Width);
                strip.Pixels[static_cast<std::size_t>(y) * width + column] =
                    inside ? 0xFF000000 : 0xFFFFFFFF;
                strip.Pixels[static_cast<std::size_t>(FileIconSize + y) * width + column] =
                    art.Pixels[static_cast<std::size_t>(y * FileIconSize + x)];
            }
        }
    }
    return EncodePng(strip);
}

} // namespace

void RegisterFileIcons() {
    // Built on the first call and kept until the program ends; a later call registers the same
    // bytes again.
    static const std::vector<unsigned char> png = BuildStrip();
    RegisterBitmapResource(FileIconsBitmap, png);
}
