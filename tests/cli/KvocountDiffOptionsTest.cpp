/*
 * Checks the options of kvocount that compare two versions, total by directory or choose the
 * encoding of the CSV. Each test writes a few small files into its own TTempDir, runs the program
 * there and compares the output with figures worked out by hand, or looks for a telling piece of
 * it. Refused combinations of options end with status 2, a name that cannot be encoded with status
 * 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

namespace {

// Two files compared: one row under both names; blanks and line ends count
// only with --exact.
TEST(KvocountDiffOptions, TwoFilesAndExactLines) {
    const TTempDir dir;
    dir.Write("old.c", "int a;\nint b;\n");
    // The first line differs from the old one only in a doubled blank and a CR, the second in a
    // letter.
    dir.Write("new.c", "int  a;\r\nint c;\n");
    const char* header = "path,old_path,status,language,old_language,added_executable,"
                         "added_comment,added_other,added_total,changed_executable,changed_comment,"
                         "changed_other,changed_total,removed_executable,removed_comment,"
                         "removed_other,removed_total,unchanged_executable,unchanged_comment,"
                         "unchanged_other,unchanged_total\n";
    // The figures come in fours: added, changed, removed, unchanged. Loosely compared, the first
    // line is unchanged and the second changed, so both groups read 1,0,0,1.
    const TRun loose = RunKvocount(dir.Path(), {"--diff", "--format=csv", "old.c", "new.c"});
    EXPECT_EQ(loose.out, std::string(header) +
                             "new.c,old.c,changed,cpp,cpp,0,0,0,0,1,0,0,1,0,0,0,0,1,0,0,1\n");
    // With --exact the first line differs too: changed becomes 2,0,0,2 and unchanged all zeros.
    const TRun exact =
        RunKvocount(dir.Path(), {"--diff", "--exact", "--format=csv", "old.c", "new.c"});
    EXPECT_EQ(exact.out, std::string(header) +
                             "new.c,old.c,changed,cpp,cpp,0,0,0,0,2,0,0,2,0,0,0,0,0,0,0,0\n");
}

// PATHs narrow two directories to what lies below them in either.
TEST(KvocountDiffOptions, PathsNarrowTheDirectories) {
    const TTempDir dir;
    std::filesystem::create_directories(dir.Path() + "/a");
    dir.Write("a/keep.c", "x;\n");
    dir.Write("a/skip.c", "x;\n");
    std::filesystem::create_directories(dir.Path() + "/b/sub");
    dir.Write("b/keep.c", "x;\ny;\n");
    dir.Write("b/sub/new.pas", "begin end.\n");
    // The PATHs are relative to a and to b: keep.c lies in both, sub only in b, and that is
    // enough. skip.c, found only in a, must stay out of the result.
    const TRun run =
        RunKvocount(dir.Path(), {"--diff", "--format=json", "a", "b", "keep.c", "sub"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"path\":\"keep.c\""), std::string::npos);
    EXPECT_NE(run.out.find("\"path\":\"sub/new.pas\""), std::string::npos);
    EXPECT_EQ(run.out.find("skip.c"), std::string::npos);
    // A PATH found on neither side is an error, not an empty result.
    const TRun nowhere = RunKvocount(dir.Path(), {"--diff", "a", "b", "gone"});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("gone is in neither version"), std::string::npos);
}

TEST(KvocountDiffOptions, OptionsThatDoNotGoTogether) {
    const TTempDir dir;
    dir.Write("a.c", "x;\n");
    // Each text need only occur somewhere in the error output, so the wording around it is free to
    // change. a.c exists, so a missing file cannot be what is reported.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--diff", "a.c"}, "--diff needs OLD and NEW"},
        {{"--exact", "a.c"}, "--exact and --by-author need --diff"},
        {{"--by-author", "a.c"}, "--exact and --by-author need --diff"},
        {{"--diff", "--all-parents", "a.c", "a.c"}, "--all-parents needs --by-author"},
        {{"--diff", "--sort=total", "a.c", "a.c"}, "--sort is path only"},
        {{"--csv-encoding=utf-8", "a.c"}, "--csv-encoding needs --format=csv"},
        {{"--csv-encoding=latin1", "a.c"}, "unknown encoding in --csv-encoding=latin1"},
        {{"--by-dir=0", "a.c"}, "--by-dir needs a depth from 1 to 1000"},
        {{"--diff", "a.c", "."}, "OLD and NEW must both be files, both directories"},
        {{"--diff", "--by-author", "a.c", "a.c"}, "--by-author needs two revisions"},
        {{"--diff", "a.c", "a.c", "x"}, "two files compared take no PATH"},
    };
    for (const auto& [args, fault] : cases) {
        const TRun run = RunKvocount(dir.Path(), args);
        EXPECT_EQ(run.status, 2) << fault;
        EXPECT_NE(run.err.find(fault), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // No files have these names, so they are taken for revisions. The case needs the temporary
    // directory to lie outside any git repository.
    const TRun outside = RunKvocount(dir.Path(), {"--diff", "v1", "v2"});
    EXPECT_EQ(outside.status, 2);
    EXPECT_NE(outside.err.find("not in a git repository"), std::string::npos);
}

// Totals per directory for a count: the first DEPTH names of each path.
TEST(KvocountDiffOptions, CountTotalsPerDirectory) {
    const TTempDir dir;
    dir.Write("top.c", "x;\n");
    std::filesystem::create_directories(dir.Path() + "/src/lib");
    dir.Write("src/a.c", "x;\ny;\n");
    dir.Write("src/lib/b.c", "// c\nz;\n");
    // At depth 1 src takes in src/lib: 2 lines of a.c and 2 of b.c make 3 executable, 1 comment. A
    // file with no directory in its path goes under a dot.
    const TRun one = RunKvocount(dir.Path(), {"--by-dir=1", "--format=csv", "top.c", "src"});
    EXPECT_EQ(one.out, "directory,files,executable,comment,other,total\n"
                       ".,1,1,0,0,1\n"
                       "src,2,3,1,0,4\n");
    // At depth 2 src/lib has its own row and src keeps only a.c, so no file is counted twice. With
    // --summary the languages come first, then an empty line, then the directories.
    const TRun two = RunKvocount(dir.Path(), {"--by-dir=2", "--summary", "--format=csv", "src"});
    EXPECT_EQ(two.out, "language,files,executable,comment,other,total\n"
                       "cpp,2,3,1,0,4\n"
                       "\n"
                       "directory,files,executable,comment,other,total\n"
                       "src,1,2,0,0,2\n"
                       "src/lib,1,1,1,0,2\n");
}

// CSV for spreadsheets that want a byte-order mark or Shift_JIS; a name
// Shift_JIS cannot hold is named, and nothing is written.
TEST(KvocountDiffOptions, CsvEncodings) {
    const TTempDir dir;
    // In Shift_JIS the second byte of this character is 0x5C, the backslash, which must come
    // through as it is.
    dir.Write("表.c", "x;\n");
    const TRun bom = RunKvocount(dir.Path(), {"--format=csv", "--csv-encoding=utf-8-bom", "表.c"});
    EXPECT_EQ(bom.out,
              "\xEF\xBB\xBFpath,language,executable,comment,other,total\n表.c,cpp,1,0,0,1\n");
    const TRun sjis = RunKvocount(dir.Path(), {"--format=csv", "--csv-encoding=shift_jis", "表.c"});
    EXPECT_EQ(sjis.out, "path,language,executable,comment,other,total\n\x95\x5C.c,cpp,1,0,0,1\n");
    // The emoji has no Shift_JIS form, and the comma makes the name one that is shown in quotes.
    dir.Write("a,\xF0\x9F\x98\x80.c", "x;\n");
    // The first file could be written, yet the output must stay empty: one bad name holds back the
    // whole CSV, header included.
    const TRun bad = RunKvocount(
        dir.Path(), {"--format=csv", "--csv-encoding=shift_jis", "表.c", "a,\xF0\x9F\x98\x80.c"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "kvocount: \"a,\xF0\x9F\x98\x80.c\": cannot be written in Shift_JIS\n");
}

} // namespace
