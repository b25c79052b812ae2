/*
 * Runs the built kvocount program on fixture files or on files made in a temporary directory, and
 * checks its exit status, standard output and standard error. RunKvocount starts a child process,
 * waits for it and hands back all three in a TRun, so a test sees only what a user would. Some
 * checks compare the whole text, others search for a fragment of one JSON row. The expected
 * statuses are 0 for a complete run, 1 when a path or the output failed, and 2 for a wrong command
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

namespace {

const std::string DataDir = KVO_CLI_DATA;

// The order matters: the files are passed as arguments in this order, and both fixture tests
// expect their rows in the same order.
const std::vector<std::string> FixtureFiles = {"main.c",   "calc.pas",  "start.asm",
                                               "menu.bas", "notes.dat", "run.bat"};

TEST(Kvocount, JsonOfAFixtureFolder) {
    std::vector<std::string> args = {"--format=json"};
    args.insert(args.end(), FixtureFiles.begin(), FixtureFiles.end());
    const TRun run = RunKvocount(DataDir, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "{\"files\":["
        "{\"path\":\"main.c\",\"language\":\"cpp\",\"executable\":4,\"comment\":1,"
        "\"other\":0,\"total\":5},"
        "{\"path\":\"calc.pas\",\"language\":\"pascal\",\"executable\":3,\"comment\":1,"
        "\"other\":0,\"total\":4},"
        "{\"path\":\"start.asm\",\"language\":\"asm\",\"executable\":3,\"comment\":1,"
        "\"other\":0,\"total\":4},"
        "{\"path\":\"menu.bas\",\"language\":\"basic\",\"executable\":1,\"comment\":1,"
        "\"other\":0,\"total\":2},"
        "{\"path\":\"notes.dat\",\"language\":null,\"executable\":0,\"comment\":0,"
        "\"other\":0,\"total\":0},"
        "{\"path\":\"run.bat\",\"language\":\"batch\",\"executable\":1,\"comment\":0,"
        "\"other\":0,\"total\":1}],"
        "\"total\":{\"files\":6,\"executable\":12,\"comment\":4,\"other\":0,\"total\":16}}\n");
}

TEST(Kvocount, ReportOfAFixtureFolder) {
    const TRun run = RunKvocount(DataDir, FixtureFiles);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The columns here run total, executable, comment, other, while JSON puts the total last, so
    // main.c reads 5 4 1 0. Spacing is compared too, so a change of column width fails this test.
    EXPECT_EQ(run.out, "Kelvano for Windows Ver 1.07\n"
                       "\n"
                       "番号 ファイル名    合計    実行    ｺﾒﾝﾄ    その他\n"
                       "---- ------------  ------- ------- ------- -------\n"
                       "   1 main.c               5       4       1       0\n"
                       "   2 calc.pas             4       3       1       0\n"
                       "   3 start.asm            4       3       1       0\n"
                       "   4 menu.bas             2       1       1       0\n"
                       "   5 notes.dat            0       0       0       0\n"
                       "   6 run.bat              1       1       0       0\n"
                       "---- ------------  ------- ------- ------- -------\n"
                       "                        16      12       4       0\n");
}

TEST(Kvocount, OptionsReachTheClassifiers) {
    // Without the option main.c counts 4 executable, 1 comment and 0 other. With --brace two lines
    // move from executable to other, and the sum stays 5.
    const TRun brace = RunKvocount(DataDir, {"--format=json", "--brace", "main.c"});
    EXPECT_NE(brace.out.find("\"executable\":2,\"comment\":1,\"other\":2"), std::string::npos);
    const TRun asmRun = RunKvocount(
        DataDir, {"--label", "--data-area", "--dialect=68x00", "--format=json", "start.asm"});
    // The plain count of start.asm is 3 executable and 1 comment, 4 in all. These options leave 1
    // executable, 1 comment and 1 other, so the total itself falls to 3.
    EXPECT_NE(asmRun.out.find("\"executable\":1,\"comment\":1,\"other\":1,\"total\":3"),
              std::string::npos);
    TTempDir dir;
    // The upper-case extension must still be recognised as asm.
    dir.Write("START.ASM", "buf db 1\n");
    // The number and the name are two accepted spellings of a dialect, and both must count the
    // single data line as other.
    for (const char* dialect : {"--dialect=1", "--dialect=80x86"}) {
        const TRun d = RunKvocount(
            dir.Path(), {"--data-area", "--label", dialect, "--format=json", "START.ASM"});
        EXPECT_EQ(d.status, 0);
        EXPECT_NE(d.out.find("\"language\":\"asm\",\"executable\":0,\"comment\":0,\"other\":1"),
                  std::string::npos)
            << dialect;
    }
}

TEST(Kvocount, LangOptionCountsEveryFileButProgramFiles) {
    const TRun run =
        RunKvocount(DataDir, {"--lang=cpp", "--format=json", "notes.dat", "run.bat", "calc.pas"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("{\"path\":\"notes.dat\",\"language\":\"cpp\",\"executable\":1,"),
              std::string::npos);
    EXPECT_NE(run.out.find("{\"path\":\"run.bat\",\"language\":null,\"executable\":0,"),
              std::string::npos);
    EXPECT_NE(run.out.find("{\"path\":\"calc.pas\",\"language\":\"cpp\",\"executable\":4,"),
              std::string::npos);
}

// A FIFO would block a reader for ever; it must be refused like a socket or
// a missing file, while the other files are still counted. (A directory is
// walked: see the tree tests.)
TEST(Kvocount, UnreadablePathsExitWithOne) {
    TTempDir dir;
    dir.Write("good.c", "x;\n");
    // If the program did block on this FIFO, the 20 second alarm set before execv would kill it
    // and status would stay -1, failing the test instead of hanging it.
    ASSERT_EQ(::mkfifo((dir.Path() + "/pipe.c").c_str(), 0600), 0);
    MakeSocket(dir / "sub.c");
    const TRun run = RunKvocount(
        dir.Path(), {"--format=json", "good.c", "pipe.c", "sub.c", "gone.c", "gone.dat"});
    EXPECT_EQ(run.status, 1);
    // The messages must follow the order of the arguments, and the good file adds none.
    EXPECT_EQ(run.err, "kvocount: pipe.c: not a regular file\n"
                       "kvocount: sub.c: not a regular file\n"
                       "kvocount: gone.c: No such file or directory\n"
                       "kvocount: gone.dat: No such file or directory\n");
    // A failed path keeps its row, with zero counts and an error key that good.c lacks, and is
    // included in the 5 files. The language still comes from the name alone: gone.c is cpp and
    // gone.dat is null, though neither exists.
    EXPECT_EQ(run.out,
              "{\"files\":["
              "{\"path\":\"good.c\",\"language\":\"cpp\",\"executable\":1,\"comment\":0,"
              "\"other\":0,\"total\":1},"
              "{\"path\":\"pipe.c\",\"language\":\"cpp\",\"executable\":0,\"comment\":0,"
              "\"other\":0,\"total\":0,\"error\":\"not a regular file\"},"
              "{\"path\":\"sub.c\",\"language\":\"cpp\",\"executable\":0,\"comment\":0,"
              "\"other\":0,\"total\":0,\"error\":\"not a regular file\"},"
              "{\"path\":\"gone.c\",\"language\":\"cpp\",\"executable\":0,\"comment\":0,"
              "\"other\":0,\"total\":0,\"error\":\"No such file or directory\"},"
              "{\"path\":\"gone.dat\",\"language\":null,\"executable\":0,\"comment\":0,"
              "\"other\":0,\"total\":0,\"error\":\"No such file or directory\"}],"
              "\"total\":{\"files\":5,\"executable\":1,\"comment\":0,\"other\":0,\"total\":1}}\n");
}

// Counts, help or version text that never reached their reader.
TEST(Kvocount, FailedOutputIsToldAndExitsWithOne) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const std::string full = "kvocount: standard output: No space left on device\n";
    const std::string closed = "kvocount: standard output: Bad file descriptor\n";
    // The three arguments cover a count, the help text and the version text, since each must
    // notice a failed write.
    for (const std::string arg : {"main.c", "--help", "--version"}) {
        TRunSettings toFull;
        // Writes to /dev/full fail with ENOSPC. Nothing is captured as output in this run, so only
        // the status and the message can be checked.
        toFull.StdoutTo = "/dev/full";
        const TRun runFull = RunKvocount(DataDir, {arg}, toFull);
        EXPECT_EQ(runFull.status, 1) << arg;
        EXPECT_EQ(runFull.err, full) << arg;
        TRunSettings toNothing;
        // The child closes descriptor 1 just before the program starts, so the expected error is
        // EBADF rather than ENOSPC.
        toNothing.StdoutClosed = true;
        const TRun runClosed = RunKvocount(DataDir, {arg}, toNothing);
        EXPECT_EQ(runClosed.status, 1) << arg;
        EXPECT_EQ(runClosed.err, closed) << arg;
    }
}

TEST(Kvocount, UsageErrorsExitWithTwo) {
    // Besides unknown options and bad values, the list fixes some less obvious rules: -h is no
    // short form of --help, --format takes its value only after an equals sign, and options
    // without a path are as wrong as no arguments at all.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "main.c"},
        {"-x", "main.c"},
        {"-h"},
        {"--format", "csv", "main.c"},
        {"--lang=no-such-language", "main.c"},
        {"--format=xml", "main.c"},
        {"--dialect=3", "main.c"},
        {"--brace"},
    };
    for (const auto& args : cases) {
        const TRun run = RunKvocount(DataDir, args);
        // The first case has no arguments, so args[0] may be read for the label only after the
        // empty check.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(run.err.rfind("kvocount: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: kvocount"), std::string::npos);
    }
}

// Requested help goes to standard output with status 0, whereas a usage error prints its usage
// text to standard error with status 2.
TEST(Kvocount, HelpAndVersion) {
    const TRun help = RunKvocount(DataDir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: kvocount", 0), 0u);
    const TRun version = RunKvocount(DataDir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kvocount 1.07\n");
}

// Paths are given back as JSON strings however odd their bytes.
TEST(Kvocount, JsonEscapesPaths) {
    TTempDir dir;
    dir.Write("a\"b\\c\td.C", "x;\n");
    // The second byte of this name is 0x5C, a backslash. The lone 0x95 must become U+FFFD, and the
    // backslash must survive and be escaped as its own character.
    dir.Write("\x95\x5C.c", "x;\n");
    dir.Write("-dash.c", "x;\n");
    // A surrogate, an overlong form and a code point above U+10FFFF look like
    // UTF-8 sequences but are not: each of their bytes becomes U+FFFD.
    dir.Write("\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80.c", "x;\n");
    // The double dash ends the options; without it -dash.c would be taken for one.
    const TRun run =
        RunKvocount(dir.Path(), {"--format=json", "a\"b\\c\td.C", "\x95\x5C.c",
                                 "\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80.c", "--", "-dash.c"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("{\"path\":\"a\\\"b\\\\c\\td.C\",\"language\":\"cpp\",\"executable\":1"),
              std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("{\"path\":\"\xEF\xBF\xBD\\\\.c\",\"language\":\"cpp\",\"executable\":1"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"path\":\"-dash.c\",\"language\":\"cpp\",\"executable\":1"),
              std::string::npos);
    // The three bad sequences have 3 + 2 + 4 = 9 bytes, hence nine replacement characters, not one
    // per sequence.
    std::string replaced;
    for (int i = 0; i < 9; ++i)
        replaced += "\xEF\xBF\xBD";
    EXPECT_NE(run.out.find("{\"path\":\"" + replaced + ".c\",\"language\":\"cpp\""),
              std::string::npos)
        << run.out;
}

} // namespace
