/*
 * Pins the whole text of a report, spacing included: title, headings, numbered rows and totals
 * line. Each test hands ReportText its rows together with the totals, which the function prints as
 * given instead of adding them up from the rows. Counts go in as executable, comment, other, and
 * come out with their sum in front.
 */
#include "count/Report.h"

#include <gtest/gtest.h>

#include <vector>

#include "count/CountRun.h"

namespace {

TExecRow Row(std::string name, LanguageCode code, TLineCounts counts) {
    TExecRow row;
    row.Name = std::move(name);
    row.Code = code;
    row.Counts = counts;
    return row;
}

TEST(Report, TwoFilesByteForByte) {
    const std::vector<TExecRow> rows = {
        Row("MAIN    .C  ", lcCpp, {10, 5, 0}),
        Row("SUB     .C  ", lcCpp, {20, 0, 3}),
    };
    // The first row's {10, 5, 0} prints as 15 10 5 0, and the last line adds up each column, 15 +
    // 23 = 38.
    EXPECT_EQ(ReportText(rows, GrandTotals(rows)),
              "Kelvano for Windows Ver 1.07\n"
              "\n"
              "番号 ファイル名    合計    実行    ｺﾒﾝﾄ    その他\n"
              "---- ------------  ------- ------- ------- -------\n"
              "   1 MAIN    .C          15      10       5       0\n"
              "   2 SUB     .C          23      20       0       3\n"
              "---- ------------  ------- ------- ------- -------\n"
              "                        38      30       5       3\n");
}

// Widths are display cells: "表示" is four cells in six bytes. The headings
// move right with the figures.
TEST(Report, LongNamesWidenTheNameColumnAndMoveTheHeadings) {
    // The long name takes 4 + 4 + 10 = 18 cells, though 20 bytes, so the rule under the heading
    // has 18 dashes. A file with zero counts still gets its row.
    const std::vector<TExecRow> rows = {
        Row("src/表示window.cpp", lcCpp, {1, 2, 3}),
        Row("README", lcOther, {}),
    };
    EXPECT_EQ(ReportText(rows, GrandTotals(rows)),
              "Kelvano for Windows Ver 1.07\n"
              "\n"
              "番号 ファイル名          合計    実行    ｺﾒﾝﾄ    その他\n"
              "---- ------------------  ------- ------- ------- -------\n"
              "   1 src/表示window.cpp         6       1       2       3\n"
              "   2 README                     0       0       0       0\n"
              "---- ------------------  ------- ------- ------- -------\n"
              "                               6       1       2       3\n");
}

TEST(Report, NoRows) {
    // With no names to measure, the column keeps the 12 cells it has for short names, and the two
    // rules meet.
    EXPECT_EQ(ReportText(std::span<const TExecRow>{}, {}),
              "Kelvano for Windows Ver 1.07\n"
              "\n"
              "番号 ファイル名    合計    実行    ｺﾒﾝﾄ    その他\n"
              "---- ------------  ------- ------- ------- -------\n"
              "---- ------------  ------- ------- ------- -------\n"
              "                         0       0       0       0\n");
}

} // namespace
