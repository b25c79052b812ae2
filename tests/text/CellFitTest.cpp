#include "text/CellFit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The ellipsis takes two cells; a full-width character that would straddle
// the cut is left out whole, so the result may be a cell short.
TEST(CellFit, CutsWithAnEllipsisAtACharacterBoundary) {
    struct Case {
        std::string_view text;
        int cells;
        std::string fitted;
    };
    const Case cases[] = {
        {"main", 4, "main"},      {"main", 10, "main"},     {"abcdefghij", 6, "abcd…"},
        {"漢字漢字", 7, "漢字…"}, {"a漢字漢字", 6, "a漢…"}, {"ab漢字", 5, "ab…"},
        {"abc", 1, "a"},          {"abc", 2, "…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToCells(c.text, c.cells), c.fitted) << c.text << " in " << c.cells;
}

} // namespace
