#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/cli/SampleHistory.h"
#include "tests/common/TempDir.h"

namespace {

// One file's figures: added, changed, removed and unchanged lines, each as
// executable, comment, other.
struct TRow {
    const char* Path;
    const char* OldPath;
    const char* Status;
    const char* Language;
    const char* OldLanguage;
    int Lines[4][3];
};

std::string CsvOf(const std::vector<TRow>& rows) {
    std::string csv = "path,old_path,status,language,old_language";
    for (const char* kind : {"added", "changed", "removed", "unchanged"}) {
        for (const char* c : {"executable", "comment", "other", "total"})
            csv += std::string(",") + kind + "_" + c;
    }
    csv += '\n';
    for (const TRow& r : rows) {
        csv += std::string(r.Path) + ',' + r.OldPath + ',' + r.Status + ',' + r.Language + ',' +
               r.OldLanguage;
        for (const auto& kind : r.Lines) {
            for (int n : kind)
                csv += ',' + std::to_string(n);
            csv += ',' + std::to_string(kind[0] + kind[1] + kind[2]);
        }
        csv += '\n';
    }
    return csv;
}

// v1 to v3 of the sample history, counted by hand from the samples: a
// conversion to UTF-8 changes nothing, a rename pairs the two names, and
// every language is added, changed and removed.
const std::vector<TRow> V1ToV3 = {
    {"asm/start.asm",
     "asm/start.asm",
     "changed",
     "asm",
     "asm",
     {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {13, 2, 0}}},
    {"asm/video.inc",
     "asm/bios.inc",
     "changed",
     "asm",
     "asm",
     {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {4, 1, 0}}},
    {"lib/util.c", "", "added", "cpp", "", {{2, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"menu.bas",
     "menu.bas",
     "changed",
     "basic",
     "basic",
     {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {6, 4, 0}}},
    {"src/calc.pas",
     "src/calc.pas",
     "changed",
     "pascal",
     "pascal",
     {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {16, 3, 0}}},
    {"src/defs.h",
     "src/defs.h",
     "removed",
     "cpp",
     "cpp",
     {{0, 0, 0}, {0, 0, 0}, {5, 1, 0}, {0, 0, 0}}},
    {"src/main.c",
     "src/main.c",
     "unchanged",
     "cpp",
     "cpp",
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {22, 5, 0}}},
};

// The totals of each author from v0 to v3: commits, then added, changed and
// removed lines as executable, comment, other and total.
std::string AuthorCsv(const std::vector<std::string>& lines) {
    std::string csv = "name,email,commits";
    for (const char* kind : {"added", "changed", "removed"}) {
        for (const char* c : {"executable", "comment", "other", "total"})
            csv += std::string(",") + kind + "_" + c;
    }
    csv += '\n';
    for (const std::string& line : lines)
        csv += line + '\n';
    return csv;
}

TEST(KvocountDiff, RevisionsGiveTheHandCountedFigures) {
    const TSampleHistory history;
    const TRun run = RunKvocount(history.Path(), {"--diff", "--format=csv", "v1", "v3"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, CsvOf(V1ToV3));
}

TEST(KvocountDiff, DirectoriesGiveWhatRevisionsGive) {
    const TSampleHistory history;
    const std::string v1 = history.Exported("v1"), v3 = history.Exported("v3");
    for (const char* format : {"--format=csv", "--format=json"}) {
        const TRun revisions = RunKvocount(history.Path(), {"--diff", format, "v1", "v3"});
        const TRun directories = RunKvocount(history.Path(), {"--diff", format, v1, v3});
        EXPECT_EQ(directories.err, "");
        EXPECT_EQ(directories.status, 0);
        const std::string tail = "\"files\":";
        const auto files = [&](const std::string& out) { return out.substr(out.find(tail)); };
        if (std::string(format) == "--format=csv")
            EXPECT_EQ(directories.out, revisions.out);
        else
            EXPECT_EQ(files(directories.out), files(revisions.out));
    }
}

// First parents: the merge is Alice's, and brings lib/util.c; with all
// parents the commit on the branch is Bob's (.mailmap joins his two
// addresses) and the merge is left out.
TEST(KvocountDiff, AuthorsAlongFirstParentsOrAllOfThem) {
    const TSampleHistory history;
    const TRun first =
        RunKvocount(history.Path(), {"--diff", "--by-author", "--format=csv", "v0", "v3"});
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, AuthorCsv({"Alice,alice@example.com,3,72,18,0,90,0,0,0,0,1,0,0,1",
                                    "Bob,bob@example.com,1,0,1,0,1,2,0,0,2,6,1,0,7"}));
    const TRun all = RunKvocount(
        history.Path(), {"--diff", "--by-author", "--all-parents", "--format=csv", "v0", "v3"});
    EXPECT_EQ(all.out, AuthorCsv({"Alice,alice@example.com,2,70,17,0,87,0,0,0,0,1,0,0,1",
                                  "Bob,bob@example.com,2,2,2,0,4,2,0,0,2,6,1,0,7"}));
}

// The work tree as the new version: an uncommitted change and a file git
// does not track yet count, a file git ignores does not.
TEST(KvocountDiff, TheWorkTreeWithItsUncommittedChanges) {
    const TSampleHistory history;
    history.Write("src/main.c", history.Read("src/main.c") + "int more(void);\n");
    history.Write("new.pas", "begin\nend.\n");
    history.Write(".gitignore", "*.log.c\n");
    history.Write("build.log.c", "x;\n");
    const TRun run = RunKvocount(history.Path(), {"--diff", "--format=csv", "HEAD", "WORKTREE",
                                                  "src/main.c", "new.pas", "build.log.c"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        CsvOf({{"new.pas", "", "added", "pascal", "", {{2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
               {"src/main.c",
                "src/main.c",
                "changed",
                "cpp",
                "cpp",
                {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {22, 5, 0}}}}));
}

} // namespace
