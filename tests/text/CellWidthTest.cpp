#include "text/CellWidth.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct TCellCase {
    std::string_view text;
    int cells;
};

// A UTF-8 text takes the cells of its Shift_JIS copy: one per byte there.
TEST(CellWidth, UnicodeTextTakesTheCellsOfItsShiftJisCopy) {
    const TCellCase cases[] = {
        {"a", 1},        {"ｱｲｳ", 3},              // half-width katakana: one byte each
        {"あ漢", 4},     {"＋", 2},               // wide and full-width
        {"±×", 4},       {"ΩЖ", 4},               // ambiguous, but double-byte in CP932
        {"↓─", 4},       {"é", 1},                // arrow and box drawing; é is not in CP932
        {"\xCD\xB8", 1}, {"\xF0\x9F\x98\x80", 2}, // unassigned U+0378; an emoji
        {"\xFF", 1},                              // a byte that starts no sequence
    };
    for (const TCellCase& c : cases)
        EXPECT_EQ(Utf8Cells(c.text), c.cells) << c.text;
}

TEST(CellWidth, PrefixesNeverEndInsideACharacter) {
    EXPECT_EQ(Utf8PrefixForCells("ab漢字", 3), 2u);
    EXPECT_EQ(Utf8PrefixForCells("ab漢字", 4), 5u);
    EXPECT_EQ(Utf8PrefixForCells("±a", 1), 0u);
}

} // namespace
