#include "text/CharStep.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text/AsciiCase.h"

namespace {

struct TStepCase {
    std::string_view bytes;
    std::size_t length;
};

// A lead byte takes its trail with it only when the trail is a valid one and
// there; a brace or backslash after a lead is such a trail.
TEST(CharStep, ShiftJisPairsStepTogether) {
    const TStepCase cases[] = {
        {"a", 1},        {"\x82\xA0", 2}, // あ
        {"\x81\x7B", 2},                  // ＋: its trail byte is "{"
        {"\x95\x5C", 2},                  // 表: its trail byte is a backslash
        {"\xB1", 1},                      // half-width katakana
        {"\x81", 1},                      // a lead cut off by the end
        {"\x81\x0A", 1},                  // a lead before a line feed
        {"\xFD\x40", 1},                  // no lead byte
    };
    for (const TStepCase& c : cases)
        EXPECT_EQ(SjisCharLength(c.bytes.data(), c.bytes.data() + c.bytes.size()), c.length)
            << testing::PrintToString(c.bytes);
}

TEST(AsciiCase, OnlyAsciiLettersFoldCase) {
    EXPECT_TRUE(EqualsNoCase(".CPP", ".cpp"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_FALSE(EqualsNoCase(".c", ".cc"));
    EXPECT_FALSE(EqualsNoCase("[", "{")); // 0x5B and 0x7B differ by 32 but are no letters
    EXPECT_FALSE(EqualsNoCase("\xC3\xA9", "\xC3\x89")); // é and É stay apart
}

} // namespace
