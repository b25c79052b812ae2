#include "select/DisplayText.h"

#include <gtest/gtest.h>

namespace {

// Bytes that are no strict UTF-8 (an overlong form, a surrogate, beyond
// U+10FFFF) show as one U+FFFD each, like any other stray byte.
TEST(DisplayText, InvalidUtf8ShowsAsReplacementCharacters) {
    EXPECT_EQ(DisplayText("a\xC0\x80z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(DisplayText("s\xED\xA0\x80.c"), "s\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.c");
    EXPECT_EQ(DisplayText("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(DisplayText("表示.c"), "表示.c");
    EXPECT_EQ(PadToCells(DisplayText("a\xC0\x80z"), 6), "a\xEF\xBF\xBD\xEF\xBF\xBDz  ");
}

// Messages and text fields show a control character as a placeholder, so a
// line feed in a name cannot break their lines; lists draw it so themselves.
TEST(DisplayText, FieldsShowControlCharactersAsPlaceholders) {
    EXPECT_EQ(FieldText("a\nb\x1b[2J\xC0.c"), "a?b?[2J\xEF\xBF\xBD.c");
    EXPECT_EQ(DisplayText("a\nb.c"), "a\nb.c");
}

} // namespace
