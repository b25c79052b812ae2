/*
 * Checks how a counting run is prepared and carried out. BuildExecRows turns file entries into
 * rows; CountRows then counts the rows' files, stores the counts in the rows and hands the totals
 * so far to a callback. The tests look at the rows, at those totals and at the text
 * RunningTotalsText makes of them.
 */
#include "count/CountRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/TempDir.h"

namespace {

TFileEntry Entry(std::string fileName, std::string name, std::string ext, LanguageCode code,
                 uint16_t selected) {
    TFileEntry e;
    e.FileName = std::move(fileName);
    e.Name = std::move(name);
    e.Ext = std::move(ext);
    e.Code = code;
    e.Selected = selected;
    return e;
}

TEST(CountRun, RowsOfSelectedEntriesInTableOrder) {
    // Only entries marked 1 get a row: SKIP.C with 0 and odd.c with 2 are passed over, so five
    // entries give three rows. A row's Name is Name and Ext joined with their blanks kept, 8 + 4 =
    // 12 characters.
    const std::vector<TFileEntry> entries = {
        Entry("MAIN.C", "MAIN    ", ".C  ", lcCpp, 1),
        Entry("SKIP.C", "SKIP    ", ".C  ", lcCpp, 0),
        Entry("MAKEFILE", "MAKEFILE", ".   ", lcOther, 1),
        Entry("odd.c", "odd     ", ".c  ", lcCpp, 2),
        Entry("GO.EXE", "GO      ", ".EXE", lcProgram, 1),
    };
    const std::vector<TExecRow> rows = BuildExecRows(entries);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "MAIN    .C  ");
    EXPECT_EQ(rows[0].FileName, "MAIN.C");
    EXPECT_EQ(rows[0].Code, lcCpp);
    EXPECT_EQ(rows[1].Name, "MAKEFILE.   ");
    EXPECT_EQ(rows[1].FileName, "MAKEFILE");
    EXPECT_EQ(rows[2].Name, "GO      .EXE");
}

TEST(CountRun, AtMost512Rows) {
    std::vector<TFileEntry> entries;
    // 640 entries are 128 more than fit. The first 512 are kept, F0 to F511, and the rest get no
    // row.
    for (int i = 0; i < 640; ++i)
        entries.push_back(Entry("F" + std::to_string(i), "F", ".C", lcCpp, 1));
    const std::vector<TExecRow> rows = BuildExecRows(entries);
    ASSERT_EQ(rows.size(), MaxExecRows);
    EXPECT_EQ(rows.back().FileName, "F511");
}

// Only the C/C++ file is read; the others keep zeros and add nothing.
TEST(CountRun, CountsEveryRowAndKeepsRunningTotals) {
    TTempDir dir;
    std::vector<TExecRow> rows(3);
    rows[0].FileName = dir.Write("MAIN.C", "x = 1;\n\ny = 2;\n");
    rows[0].Code = lcCpp;
    rows[1].FileName = dir.Write("MAKEFILE", "all:\n");
    rows[1].Code = lcOther;
    rows[2].FileName = dir.Write("GO.EXE", "x;\n");
    rows[2].Code = lcProgram;

    std::vector<std::string> progress;
    const TLineCounts totals = CountRows(rows, {}, [&](std::size_t index, const TLineCounts& t) {
        progress.push_back(std::to_string(index) + ":" + RunningTotalsText(t));
    });
    EXPECT_EQ(rows[0].Counts, (TLineCounts{2, 0, 0}));
    EXPECT_EQ(rows[1].Counts, TLineCounts{});
    EXPECT_EQ(rows[2].Counts, TLineCounts{});
    EXPECT_FALSE(rows[0].Error || rows[1].Error || rows[2].Error);
    EXPECT_EQ(totals, GrandTotals(rows));
    const std::string line = "          2          2          0          0";
    EXPECT_EQ(progress, (std::vector<std::string>{"0:" + line, "1:" + line, "2:" + line}));
}

TEST(CountRun, RunningTotalsText) {
    // Each number follows four blanks and is padded to at least seven places, so 38 takes eleven
    // characters and 5000000001 fourteen: a large number widens the line but is neither cut nor
    // joined to its neighbour. The first number is the sum, 30 + 5 + 3 = 38.
    EXPECT_EQ(RunningTotalsText({30, 5, 3}), "         38         30          5          3");
    EXPECT_EQ(RunningTotalsText({5000000000, 0, 1}),
              "    5000000001    5000000000          0          1");
}

} // namespace
