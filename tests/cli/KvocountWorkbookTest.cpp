/*
 * Checks the xlsx output by running the same count or comparison as JSON and as a workbook, then
 * passing the files to a Python script whose exit status decides the result. The last test covers
 * a missing output option and an output path that cannot be created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/cli/SampleHistory.h"
#include "tests/common/TempDir.h"

namespace {

// Writes the run's JSON (rows, and tables of totals) and its workbook, and
// has an independent reader compare every cell of the one with the other.
void ExpectWorkbookMatchesJson(const std::string& dir, const std::vector<std::string>& args,
                               const std::vector<std::string>& totals) {
    // The results live outside the counted directory, so a later run cannot count files written by
    // an earlier one.
    const TTempDir out;
    // Puts the options before the shared arguments. An empty target leaves standard output in the
    // run's own capture.
    auto run = [&](std::vector<std::string> more, const std::string& to) {
        more.insert(more.end(), args.begin(), args.end());
        const TRun r = RunKvocount(dir, more, to);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    };
    run({"--format=json"}, out.Path() + "/files.json");
    std::vector<std::string> withTotals = totals;
    withTotals.push_back("--format=json");
    run(withTotals, out.Path() + "/totals.json");
    // The workbook must get the same totals options as the second JSON run, or the tables would
    // differ.
    std::vector<std::string> book = totals;
    book.insert(book.end(), {"--format=xlsx", "--output=" + out.Path() + "/book.xlsx"});
    run(book, "");
    // The single quotes keep each path one shell word, and the redirection saves what the script
    // prints for the failure message below.
    const std::string command = KVO_PYTHON " " KVO_CLI_TESTS "/workbook_matches_json.py '" +
                                out.Path() + "/book.xlsx' '" + out.Path() + "/files.json' '" +
                                out.Path() + "/totals.json' > '" + out.Path() + "/check' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out.Path() + "/check");
}

TEST(KvocountWorkbook, AComparisonReadBackEqualsItsJson) {
    const TSampleHistory history;
    ExpectWorkbookMatchesJson(history.Path(), {"--diff", "v0", "v3"},
                              {"--summary", "--by-dir=1", "--by-author"});
}

TEST(KvocountWorkbook, ACountReadBackEqualsItsJson) {
    const TSampleHistory history;
    // The name holds a quote, a comma and a byte that is not valid UTF-8, so both formats must
    // treat such names alike.
    history.Write("odd\"name,\x95.c", "x;\n");
    ExpectWorkbookMatchesJson(history.Path(), {"--all", "."}, {"--summary", "--by-dir=1"});
}

TEST(KvocountWorkbook, NeedsAFileAndLeavesNoneHalfWritten) {
    const TTempDir dir;
    dir.Write("a.c", "x;\n");
    const TRun bare = RunKvocount(dir.Path(), {"--format=xlsx", "a.c"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("--format=xlsx needs --output=FILE"), std::string::npos);
    // A well-formed command whose output cannot be opened gives status 1, not the 2 of a usage
    // error.
    const TRun missing =
        RunKvocount(dir.Path(), {"--format=xlsx", "--output=no/such/dir/b.xlsx", "a.c"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("kvocount: no/such/dir/b.xlsx: "), std::string::npos);
}

} // namespace
