#include <gtest/gtest.h>

#include "viewer/DisplayText.h"
#include "viewer/ViewerTexts.h"

namespace {

// An overlong form is no character: each of its bytes shows as U+FFFD, in the
// caption as on the cell grid.
TEST(InvalidUtf8, CaptionShowsEachInvalidByteAsAReplacement) {
    EXPECT_EQ(ViewerCaption("a\xC0\x80z", 1, 0), "a\xEF\xBF\xBD\xEF\xBF\xBDz( 1 Step, 0 Label )");
    EXPECT_EQ(ViewerCaption("\xED\xA0\x80.c", 2, 1),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.c( 2 Step, 1 Label )");
}

TEST(InvalidUtf8, DisplayTextGivesEachInvalidByteACell) {
    const TDisplayText display = DisplayTextOf("a\xC0\x80z", TTextEncoding::Utf8, 4, 6);
    EXPECT_EQ(display.chars, U"a\uFFFD\uFFFDz  ");
    EXPECT_EQ(display.endColumn, 4);
}

} // namespace
