/*
 * Checks the report, JSON and CSV that kvocount prints, both against fixed text and against each
 * other. ReportRows turns the printed report back into numbers so that it can be compared with the
 * parsed JSON, and CsvPaths picks out the row order for the sorting tests. Further tests cover
 * quoting, the totals per language and equal output for different thread counts. Most expected
 * numbers come from the contents of TTreeFixture or of files written in the test itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/JsonValue.h"
#include "tests/cli/KvocountRun.h"
#include "tests/cli/TreeFixture.h"
#include "tests/common/TempDir.h"

namespace {

// The member order matters, because the tests fill this type with brace lists. The defaulted
// comparison covers all five members, so a row matches only if its path and four counts do.
struct TReportRow {
    std::string path;
    int64_t total, executable, comment, other;
    bool operator==(const TReportRow&) const = default;
};

// The numbered rows and the grand line of a report.
std::vector<TReportRow> ReportRows(const std::string& report, TReportRow& grand) {
    // The lines of dashes divide the report: headings come before the first, numbered rows after
    // it, and the grand line after the second.
    std::vector<TReportRow> rows;
    std::istringstream in(report);
    std::string line;
    int rules = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("----")) {
            ++rules;
            continue;
        }
        std::istringstream fields(line);
        if (rules == 1) {
            int number = 0;
            TReportRow row;
            // Fields are split at white space, so a path with a space in it would shift the
            // numbers. The row number is read only to get past it.
            fields >> number >> row.path >> row.total >> row.executable >> row.comment >> row.other;
            rows.push_back(row);
        } else if (rules == 2) {
            // The grand line has no path, and the empty one lets it compare equal to the JSON
            // total. Reading stops here, so later lines such as a summary are not taken for rows.
            grand.path = "";
            fields >> grand.total >> grand.executable >> grand.comment >> grand.other;
            break;
        }
    }
    return rows;
}

TEST(KvocountOutput, JsonMatchesTheReport) {
    TTreeFixture tree;
    const TRun report = RunKvocount(tree.Path(), {"--all", "t"});
    const TRun json = RunKvocount(tree.Path(), {"--all", "--format=json", "t"});
    ASSERT_EQ(report.status, 0);
    ASSERT_EQ(json.status, 0);
    const std::optional<TJson> doc = ParseJson(json.out);
    ASSERT_TRUE(doc) << json.out;
    TReportRow grand{};
    const std::vector<TReportRow> rows = ReportRows(report.out, grand);
    const std::vector<TJson>& files = (*doc)["files"].items;
    // The fixture has four files with a language, and --all adds readme.dat. Checking both sizes
    // first keeps the indexing below in range.
    ASSERT_EQ(files.size(), 5u);
    ASSERT_EQ(rows.size(), files.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TJson& f = files[i];
        EXPECT_EQ(rows[i], (TReportRow{f["path"].text, f["total"].number, f["executable"].number,
                                       f["comment"].number, f["other"].number}));
        EXPECT_EQ(f["total"].number,
                  f["executable"].number + f["comment"].number + f["other"].number);
    }
    // Rows come in path order: t/lib/start.asm is 0 and t/readme.dat is 1. Its language is null in
    // JSON, not an empty text.
    EXPECT_TRUE(files[1]["language"].IsNull()) << "t/readme.dat";
    EXPECT_EQ(files[0]["language"].text, "asm");
    const TJson& total = (*doc)["total"];
    EXPECT_EQ(total["files"].number, 5);
    EXPECT_EQ(grand, (TReportRow{"", total["total"].number, total["executable"].number,
                                 total["comment"].number, total["other"].number}));
    // The rows add up as 2 + 0 + 2 + 3 + 1 = 8 lines.
    EXPECT_EQ(grand.total, 8);
}

TEST(KvocountOutput, CsvQuotesPathsWithCommasQuotesAndLineBreaks) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "d");
    dir.Write("d/plain.c", "x;\n");
    dir.Write("d/a,b.c", "x;\n");
    dir.Write("d/say \"hi\".c", "x;\ny;\n");
    dir.Write("d/two\nlines.c", "/* c */\n");
    const TRun run = RunKvocount(dir.Path(), {"--format=csv", "d"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only paths that need it are quoted, and quotes inside them are doubled. The line break stays
    // as it is, so the last row covers two lines of output.
    EXPECT_EQ(run.out, "path,language,executable,comment,other,total\n"
                       "\"d/a,b.c\",cpp,1,0,0,1\n"
                       "d/plain.c,cpp,1,0,0,1\n"
                       "\"d/say \"\"hi\"\".c\",cpp,2,0,0,2\n"
                       "\"d/two\nlines.c\",cpp,0,1,0,1\n");
}

TEST(KvocountOutput, SummaryTotalsEachLanguage) {
    TTreeFixture tree;
    const TRun report = RunKvocount(tree.Path(), {"--summary", "--all", "t"});
    EXPECT_EQ(report.status, 0);
    // Columns are aligned by width on the screen, not by bytes or characters. A full-width
    // character takes two columns, so [言語不明] fills 2 + 4 * 2 = 10, exactly the width of the dashes
    // below the heading.
    const std::string summary = "言語          ﾌｧｲﾙ    合計    実行    ｺﾒﾝﾄ  その他\n"
                                "---------- ------- ------- ------- ------- -------\n"
                                "asm              1       2       1       1       0\n"
                                "cpp              2       4       3       1       0\n"
                                "pascal           1       2       1       1       0\n"
                                "[言語不明]       1       0       0       0       0\n"
                                "---------- ------- ------- ------- ------- -------\n"
                                "                 5       8       5       3       0\n";
    // The report first, whole, then the summary after an empty line.
    const TRun plain = RunKvocount(tree.Path(), {"--all", "t"});
    EXPECT_EQ(report.out, plain.out + "\n" + summary);

    // Without --all the file of no language is left out, so the total is 4 files here against 5
    // above, while the line counts stay the same.
    const TRun json = RunKvocount(tree.Path(), {"--summary", "--format=json", "t"});
    EXPECT_EQ(json.out, "{\"languages\":["
                        "{\"language\":\"asm\",\"files\":1,\"executable\":1,\"comment\":1,"
                        "\"other\":0,\"total\":2},"
                        "{\"language\":\"cpp\",\"files\":2,\"executable\":3,\"comment\":1,"
                        "\"other\":0,\"total\":4},"
                        "{\"language\":\"pascal\",\"files\":1,\"executable\":1,\"comment\":1,"
                        "\"other\":0,\"total\":2}],"
                        "\"total\":{\"files\":4,\"executable\":5,\"comment\":3,\"other\":0,"
                        "\"total\":8}}\n");
    EXPECT_TRUE(ParseJson(json.out));

    // With --all the file of no language becomes a row with an empty first field. CSV has no total
    // row.
    const TRun csv = RunKvocount(tree.Path(), {"--summary", "--format=csv", "--all", "t"});
    EXPECT_EQ(csv.out, "language,files,executable,comment,other,total\n"
                       "asm,1,1,1,0,2\n"
                       "cpp,2,3,1,0,4\n"
                       "pascal,1,1,1,0,2\n"
                       ",1,0,0,0,0\n");
}

TEST(KvocountOutput, SortOrdersRows) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "s");
    // executable, comment, other (with --brace) differ from file to file.
    dir.Write("s/b.c", "a;\nb;\nc;\n");
    // With --brace the lone brace counts as other, so this file has 1 executable, 2 comment and 1
    // other line. Its total of 4 is the largest; the three files after it in that order have 3
    // each.
    dir.Write("s/a.c", "/* 1 */\n/* 2 */\nx;\n}\n");
    dir.Write("s/c.c", "{\n}\n{\n");
    dir.Write("s/d.c", "/* 1 */\n");
    dir.Write("s/B.c", "a;\nb;\nc;\n");
    // A null sort means that no option is passed, and the result must then equal that of
    // --sort=path. Capital B comes before small a because paths compare by byte value.
    const struct {
        const char* sort;
        std::vector<std::string> expected;
    } cases[] = {
        {nullptr, {"s/B.c", "s/a.c", "s/b.c", "s/c.c", "s/d.c"}},
        {"--sort=path", {"s/B.c", "s/a.c", "s/b.c", "s/c.c", "s/d.c"}},
        // Largest first; equal counts by path.
        {"--sort=total", {"s/a.c", "s/B.c", "s/b.c", "s/c.c", "s/d.c"}},
        {"--sort=executable", {"s/B.c", "s/b.c", "s/a.c", "s/c.c", "s/d.c"}},
        {"--sort=comment", {"s/a.c", "s/d.c", "s/B.c", "s/b.c", "s/c.c"}},
        {"--sort=other", {"s/c.c", "s/a.c", "s/B.c", "s/b.c", "s/d.c"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--format=csv", "--brace"};
        if (c.sort) args.push_back(c.sort);
        args.push_back("s");
        const TRun run = RunKvocount(dir.Path(), args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(CsvPaths(run.out), c.expected) << (c.sort ? c.sort : "default") << run.out;
    }
    // Sorting by path puts the PATHs given together; without it they keep
    // their order.
    const TRun given = RunKvocount(dir.Path(), {"--format=csv", "s/d.c", "s/a.c"});
    EXPECT_EQ(CsvPaths(given.out), (std::vector<std::string>{"s/d.c", "s/a.c"}));
    const TRun sorted = RunKvocount(dir.Path(), {"--format=csv", "--sort=path", "s/d.c", "s/a.c"});
    EXPECT_EQ(CsvPaths(sorted.out), (std::vector<std::string>{"s/a.c", "s/d.c"}));
}

// A tree of many files of every language and size, one of which fails when
// read: every thread count gives the same bytes on both outputs.
TEST(KvocountOutput, SameOutputForAnyNumberOfThreads) {
    TTempDir dir;
    const char* exts[] = {".c", ".asm", ".bas", ".pas", ".h", ".dat"};
    for (int d = 0; d < 8; ++d) {
        const std::string sub = "m/d" + std::to_string(d);
        std::filesystem::create_directories(dir / sub);
        for (int f = 0; f < 40; ++f) {
            std::string text;
            // Lengths vary from file to file: f = 0, d = 0 gives an empty file, and f = 10, d = 1
            // gives 381 % 300 = 81 lines.
            for (int line = 0; line < (f * 37 + d * 11) % 300; ++line)
                text += line % 5 == 0 ? "; /* note */ ' rem {x}\n" : "  value = 1;\n";
            // Adding d shifts the extensions from one directory to the next, so the same file
            // number gets another language there.
            dir.Write(sub + "/f" + std::to_string(f) + exts[(f + d) % 6], text);
        }
    }
    // Files large enough that a thread hands the rest of its batch on.
    std::string large;
    while (large.size() < (1 << 20) + 4096)
        large += "int x; /* a\n b */\n";
    // Each file starts 1000 bytes later than the one before, so their contents differ. The extra
    // 4096 bytes cover the largest cut of 4000, which keeps all five above 1 MiB.
    for (int f = 0; f < 5; ++f)
        dir.Write("m/d5/large" + std::to_string(f) + ".c", large.substr(f * 1000));
    // Reading the process's memory at address 0 fails for everyone.
    std::filesystem::create_symlink("/proc/self/mem", dir / "m/d3/mem.c");
    for (const char* format : {"--format=report", "--format=json", "--format=csv"}) {
        // The run with one thread is the reference for the other two.
        const TRun one = RunKvocount(dir.Path(), {format, "--all", "--jobs=1", "m"});
        const TRun eight = RunKvocount(dir.Path(), {format, "--all", "--jobs=8", "m"});
        const TRun many = RunKvocount(dir.Path(), {format, "--all", "--jobs=64", "m"});
        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(one.err, "kvocount: m/d3/mem.c: Input/output error\n");
        EXPECT_EQ(one.out, eight.out) << format;
        EXPECT_EQ(one.err, eight.err);
        EXPECT_EQ(one.status, eight.status);
        EXPECT_EQ(one.out, many.out) << format;
    }
    const TRun csv = RunKvocount(dir.Path(), {"--format=csv", "--all", "m"});
    // The 8 directories of 40 files, the 5 large ones and the one that fails make 326 rows. A
    // failed read must not drop its row.
    EXPECT_EQ(CsvPaths(csv.out).size(), 8u * 40 + 5 + 1);
    EXPECT_NE(csv.out.find("\nm/d3/mem.c,cpp,0,0,0,0\n"), std::string::npos);
}

} // namespace
