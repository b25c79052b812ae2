#include <gtest/gtest.h>

#include <string>

#include "viewer/LabelRows.h"

TEST(LabelRows, NameGapAndOrdinal) {
    const std::string row = LabelRowText("main", 0, LabelNumberWidth(1));
    EXPECT_EQ(row, "main" + std::string(44, ' ') + "   0");
    EXPECT_EQ(LabelRowOrdinal(row), 0);
    // A name ending in digits reads back its ordinal, not its digits.
    EXPECT_EQ(LabelRowOrdinal(LabelRowText("LOOP12", 345, 4)), 345);
    EXPECT_EQ(LabelRowOrdinal("no number"), std::nullopt);
}

TEST(LabelRows, NumberFieldWidensForLongLists) {
    EXPECT_EQ(LabelNumberWidth(10000), 4);
    EXPECT_EQ(LabelNumberWidth(10001), 5);
    const int width = LabelNumberWidth(12000);
    const std::string late = LabelRowText("f", 11999, width);
    const std::string early = LabelRowText("f", 7, width);
    EXPECT_EQ(LabelRowOrdinal(late), 11999);
    EXPECT_EQ(LabelRowOrdinal(early), 7);
    // Same field width: equal names still sort by ordinal as text.
    EXPECT_EQ(late.size(), early.size());
    EXPECT_LT(early, late);
}
