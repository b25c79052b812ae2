#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/CellWidth.h"

namespace {

struct TDecodeCase {
    std::string_view bytes;
    char32_t codePoint; // NoCharacter: the first byte starts no character
    std::size_t length;
};

TEST(Utf8, DecodesOnlyStrictSequences) {
    const TDecodeCase cases[] = {
        {"a", U'a', 1},
        {"\xC2\xB1", 0xB1, 2},
        {"\xE6\xBC\xA2", 0x6F22, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},    // the last code point
        {"\xC0\x80", NoCharacter, 1},         // overlong U+0000
        {"\xC1\xBF", NoCharacter, 1},         // overlong U+007F
        {"\xE0\x9F\xBF", NoCharacter, 1},     // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", NoCharacter, 1}, // overlong U+FFFF
        {"\xED\xA0\x80", NoCharacter, 1},     // surrogate U+D800
        {"\xED\xBF\xBF", NoCharacter, 1},     // surrogate U+DFFF
        {"\xF4\x90\x80\x80", NoCharacter, 1}, // above U+10FFFF
        {"\xF5\x80\x80\x80", NoCharacter, 1},
        {"\xFF", NoCharacter, 1},
        {"\x80", NoCharacter, 1},     // a lone continuation byte
        {"\xE6\xBC", NoCharacter, 1}, // cut off by the end
        {"\xE6\xBC"
         "a",
         NoCharacter, 1}, // cut off by a byte that does not continue it
    };
    for (const TDecodeCase& c : cases) {
        const TUtf8Char ch = DecodeUtf8At(c.bytes.data(), c.bytes.data() + c.bytes.size());
        EXPECT_EQ(ch.CodePoint, c.codePoint) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ch.Length, c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.codePoint != NoCharacter)
            << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, InvalidBytesBecomeOneReplacementEach) {
    EXPECT_EQ(ValidUtf8("a\xC0\x80z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ValidUtf8("漢\xFF字"), "漢\xEF\xBF\xBD字");
    EXPECT_EQ(ValidUtf8("漢字 ok"), "漢字 ok");
    // Each invalid byte is one cell, as its replacement is.
    EXPECT_EQ(Utf8Cells("a\xC0\x80z"), 4);
}

TEST(Utf8, AppendedCodePointsDecodeBack) {
    for (char32_t cp :
         {U'\0', U'a', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
          char32_t{0xFFFD}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        AppendUtf8(text, cp);
        const TUtf8Char ch = DecodeUtf8At(text.data(), text.data() + text.size());
        EXPECT_EQ(ch.CodePoint, cp);
        EXPECT_EQ(ch.Length, text.size());
    }
}

TEST(Utf8, AsciiIsSeenInLongAndShortTexts) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii("plain text of more than eight bytes"));
    EXPECT_FALSE(IsAscii("plain text of more than eight bytes\x80"));
    EXPECT_FALSE(IsAscii("\xC2\xB1"));
}

} // namespace
