/*
 * Checks how text is cut at the first Ctrl-Z and stripped of carriage returns, with an optional
 * size limit.
 */
#include "text/TextMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextMode, CtrlZEndsTheText) {
    // Starts as true so that the first call must clear it.
    bool ended = true;
    EXPECT_EQ(BeforeCtrlZ("abc", ended), "abc");
    EXPECT_FALSE(ended);
    // Split because "c" and "d" would continue the hex escape.
    EXPECT_EQ(BeforeCtrlZ("ab\x1A"
                          "cd\x1A",
                          ended),
              "ab");
    EXPECT_TRUE(ended);
    EXPECT_EQ(BeforeCtrlZ("\x1A", ended), "");
    EXPECT_TRUE(ended);
}

TEST(TextMode, CarriageReturnsAreDroppedWhereverTheyStand) {
    std::string out = "x";
    EXPECT_TRUE(AppendWithoutCr(out, "\ra\r\nb\r\rc\r"));
    EXPECT_EQ(out, "xa\nbc");
}

TEST(TextMode, ALimitCountsOnlyTheBytesKept) {
    std::string out;
    EXPECT_TRUE(AppendWithoutCr(out, "ab\r\r", 2)); // carriage returns take no room
    EXPECT_EQ(out, "ab");
    EXPECT_FALSE(AppendWithoutCr(out, "\rc", 2));
    EXPECT_EQ(out, "ab");
    out.clear();
    // What fits is kept even when the call fails.
    EXPECT_FALSE(AppendWithoutCr(out, "a\rbcd", 3));
    EXPECT_EQ(out, "abc");
}

} // namespace
