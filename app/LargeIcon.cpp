/*
 * Turns a picture drawn in characters into PNG bytes, once per process. The first call to
 * LargeIconPng passes the drawing and the program icon's palette through PixelArtOf and then
 * EncodePng; later calls return the bytes already made. The drawing holds only palette letters, so
 * the colours themselves are set elsewhere.
 */
#include "app/LargeIcon.h"

#include <string_view>

#include "resources/PngImage.h"
#include "resources/ProgramIcon.h"

namespace {

// One string per pixel row, top to bottom, one character per pixel. An edit must keep 48 rows of
// 48: the page's top edge is 6 dots, 24 k and 18 dots, and each further s in the folded corner
// takes one dot off the right end (1 s with 16 dots, 2 s with 15).
const std::vector<std::string_view> Rows = {
    "................................................",
    "................................................",
    "................................................",
    "......kkkkkkkkkkkkkkkkkkkkkkkk..................",
    "......kwwwwwwwwwwwwwwwwwwwwwwkk.................",
    "......kwwwwwwwwwwwwwwwwwwwwwwksk................",
    "......kwwwwwwwwwwwwwwwwwwwwwwkssk...............",
    "......kwwwwwwwwwwwwwwwwwwwwwwksssk..............",
    "......kwwwwwwwwwwwwwwwwwwwwwwkssssk.............",
    "......kwwwwwwwwwwwwwwwwwwwwwwksssssk............",
    "......kwwwbbbbbbbbbbbbbbwwwwwkssssssk...........",
    "......kwwwbbbbbbbbbbbbbbwwwwwksssssssk..........",
    "......kwwwbbbbbbbbbbbbbbwwwwwkkkkkkkkkk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.........",
    "......kwwwbbbbbbbbbbbbbbbbbbbbbbwwwwwwk.........",
    "......kwwwbbbbbbbbbbbbbbbbbbbbbbwwwwwwk.........",
    "......kwwwbbbbbbbbbbbbbbbbbbbbbbwwwwwwk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.........",
    "......kwwwwwwwggggggggggggggggwwwwwwwwk.........",
    "......kwwwwwwwggggggggggggggggwwwwwwwwk.........",
    "......kwwwwwwwggggggggggggggggwwwwwwwwk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.........",
    "......kwwwwwwwbbbbbbbbbbbbbbbbbbbwwwwwk.........",
    "......kwwwwwwwbbbbbbbbbbbbbbbbbbbwwwwwk.........",
    "......kwwwwwwwbbbbbbbbbbbbbbbbbbbwwwwwk.........",
    "......kwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk.......",
    "......kwwwgggggggggggwwwwwwwwwwwkkkkrrrkkkk.....",
    "......kwwwgggggggggggwwwwwwwwwwkkrrrrrrrrrkk....",
    "......kwwwgggggggggggwwwwwwwwwkkrrrrrrrrrrrkk...",
    "......kwwwwwwwwwwwwwwwwwwwwwwkkrwrwwrwwrwwyrkk..",
    "......kwwwwwwwwwwwwwwwwwwwwwkkrwwrwwrwwrwyyyrkk.",
    "......kwwwbbbbbbbbbbbbbbbbbwkrrwwrwwrwwryyyyyrk.",
    "......kwwwbbbbbbbbbbbbbbbbbkkrrwwrwwrwwyyyyyrrkk",
    "......kwwwbbbbbbbbbbbbbbbbbkkrrwwrwwrwyyyyrrrrkk",
    "......kwwwwwwwwwwwwwwwwwwwwkrrrwwrwwryyyywrrrrrk",
    "......kwwwwwwwwwwwwwwwwwwwwkrrrwwrwwyyyywwrrrrrk",
    "......kwwwbbbbbbbbwwwwwwwwwkrrrwwrwyyyyrwwrrrrrk",
    "......kwwwbbbbbbbbwwwwwwwwwkkrrwwryyyywrwwrrrrkk",
    "......kwwwbbbbbbbbwwwwwwwwwkkrrwyyyyywwrwwrrrrkk",
    "......kwwwwwwwwwwwwwwwwwwwwwkrryyyyyrwwrwwrrrrk.",
    "......kwwwwwwwwwwwwwwwwwwwwwkkryyyywrwwrwwrrrkk.",
    "......kwwwwwwwwwwwwwwwwwwwwwwkkryywwrwwrwwrrkk..",
    "......kkkkkkkkkkkkkkkkkkkkkkkkkkrrwwrwwrwwrkk...",
    "...............................kkrrrrrrrrrkk....",
    "................................kkkkrrrkkkk.....",
    "..................................kkkkkkk.......",
};

} // namespace

// Rows is filled during static initialisation, so a static initialiser in another source file must
// not call this.
const std::vector<unsigned char>& LargeIconPng() {
    // Concurrent first callers wait for the one that encodes; if encoding throws, the next call
    // tries again.
    static const std::vector<unsigned char> png = EncodePng(PixelArtOf(Rows, ProgramIconPalette()));
    return png;
}
