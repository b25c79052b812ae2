/*
 * Runs kvocount on trees with missing, unreadable or oddly named files, wrong options and settings
 * files, and compares exit status, messages and rows. Status 1 goes with files or directories that
 * failed while the rest was counted, and status 2 with a command line or settings file that
 * stopped the run before it gave any output. TTreeFixture supplies the usual tree, so the expected
 * counts here depend on its contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/cli/TreeFixture.h"
#include "tests/common/TempDir.h"

namespace {

// Whatever fails is named with its reason, the rest is counted in full, and
// the exit status is 1.
TEST(KvocountErrors, FailuresAreNamedAndTheRestIsCounted) {
    TTreeFixture tree;
    // Opening this file works but reading it at address 0 fails, which tests an error that comes
    // after the open. No permissions are involved, so it fails for the superuser as well.
    std::filesystem::create_symlink("/proc/self/mem", tree.Dir() / "t/src/mem.c");
    const TRun run = RunKvocount(tree.Path(), {"--format=csv", "gone", "t", "gone.c"});
    EXPECT_EQ(run.status, 1);
    // Messages follow the order of the arguments, with those from inside t between the two missing
    // paths.
    EXPECT_EQ(run.err, "kvocount: gone: No such file or directory\n"
                       "kvocount: t/src/mem.c: Input/output error\n"
                       "kvocount: gone.c: No such file or directory\n");
    // A failed path keeps its row with zero counts. Its language still comes from the extension:
    // gone.c is cpp, while gone has none and leaves the field empty.
    EXPECT_EQ(run.out, "path,language,executable,comment,other,total\n"
                       "gone,,0,0,0,0\n"
                       "t/lib/start.asm,asm,1,1,0,2\n"
                       "t/src/calc.pas,pascal,1,1,0,2\n"
                       "t/src/main.c,cpp,2,1,0,3\n"
                       "t/src/mem.c,cpp,0,0,0,0\n"
                       "t/src/util/helper.h,cpp,1,0,0,1\n"
                       "gone.c,cpp,0,0,0,0\n");
}

TEST(KvocountErrors, UnreadableDirectoryIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every directory";
    TTreeFixture tree;
    // With no permissions the directory cannot be listed, so start.asm inside it gets neither a
    // row nor a message of its own.
    std::filesystem::permissions(tree.Dir() / "t/lib", std::filesystem::perms::none);
    const TRun run = RunKvocount(tree.Path(), {"--format=csv", "t"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kvocount: t/lib: Permission denied\n");
    EXPECT_EQ(CsvPaths(run.out),
              (std::vector<std::string>{"t/src/calc.pas", "t/src/main.c", "t/src/util/helper.h"}));
}

// A path in a message is one line: control characters and bytes that are not
// UTF-8 are written as escapes.
TEST(KvocountErrors, PathsInMessagesAreEscaped) {
    TTempDir dir;
    // The first name would forge a second message line if its line feed went out as it is. The
    // bytes c3 a9 are valid UTF-8 and stay, while the lone ff is escaped. The pair c2 9b is valid
    // too but encodes a control character, so both bytes are escaped. That literal is split
    // because the 1 would otherwise be read as part of the hex escape.
    const TRun run = RunKvocount(dir.Path(), {"--format=csv", "a\nkvocount: fake.c", "\x1b[2J.c",
                                              "caf\xc3\xa9\xff.c",
                                              "\xc2\x9b"
                                              "1.c"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kvocount: a\\nkvocount: fake.c: No such file or directory\n"
                       "kvocount: \\x1b[2J.c: No such file or directory\n"
                       "kvocount: caf\xc3\xa9\\xff.c: No such file or directory\n"
                       "kvocount: \\xc2\\x9b1.c: No such file or directory\n");
    const TRun usage = RunKvocount(dir.Path(), {"--sort=\n"});
    EXPECT_EQ(usage.status, 2);
    // Just the first line is compared, since other text may follow the message.
    EXPECT_EQ(usage.err.substr(0, usage.err.find('\n') + 1),
              "kvocount: unknown sort key in --sort=\\n\n");
}

TEST(KvocountErrors, UsageErrorsOfTheTreeOptions) {
    TTreeFixture tree;
    // Besides bad and empty values, the list has --summary without a path and a value given to
    // --follow-links, which takes none.
    const std::vector<std::vector<std::string>> cases = {
        {"--jobs=0", "t"},           {"--jobs=many", "t"}, {"--jobs=", "t"},
        {"--jobs=2x", "t"},          {"--sort=size", "t"}, {"--format=yaml", "t"},
        {"--exclude=", "t"},         {"--settings=", "t"}, {"--summary"},
        {"--follow-links=yes", "t"},
    };
    for (const auto& args : cases) {
        const TRun run = RunKvocount(tree.Path(), args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: kvocount"), std::string::npos) << args[0];
    }
    // A settings file that cannot be opened also gives status 2, but the message is the whole of
    // standard error, with no usage text after it.
    const TRun missing = RunKvocount(tree.Path(), {"--settings=none.ini", "t"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "kvocount: none.ini: No such file or directory\n");
    EXPECT_EQ(missing.out, "");
}

TEST(KvocountErrors, HelpNamesEveryOption) {
    const TRun help = RunKvocount(".", {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--lang=",     "--brace",    "--label",       "--data-area",
                               "--dialect=",  "--format=",  "--summary",     "--sort=",
                               "--all",       "--exclude=", "--no-ignore",   "--follow-links",
                               "--settings=", "--jobs=",    "--no-progress", "--help",
                               "--version",   "csv",        "json",          "report"}) {
        // The search starts at the first empty line, so an option named only in the text above it
        // does not pass. Without an empty line, substr throws and the test fails.
        const std::string text = help.out.substr(help.out.find("\n\n"));
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

// The categories of a settings file decide the languages: a new extension,
// one moved to another language (compared without regard to case), and the
// defaults for every key the file leaves out.
TEST(KvocountSettings, CategoriesComeFromTheSettingsFile) {
    TTreeFixture tree;
    // Here filter35 gives dat to cpp, so readme.dat gets a row without --all, and filter13 moves h
    // from cpp to asm.
    tree.Dir().Write("my.ini", "[FILTER]\nfilter35=dat\nfilter13=h\n");
    const TRun run = RunKvocount(tree.Path(), {"--format=csv", "--settings=my.ini", "t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "path,language,executable,comment,other,total\n"
                       "t/lib/start.asm,asm,1,1,0,2\n"
                       "t/readme.dat,cpp,1,0,0,1\n"
                       "t/src/calc.pas,pascal,1,1,0,2\n"
                       "t/src/main.c,cpp,2,1,0,3\n"
                       "t/src/util/helper.h,asm,1,0,0,1\n");
}

// Installed together with the desktop program, kvocount reads its kvo.ini;
// a settings file named on the command line comes first.
TEST(KvocountSettings, KvoIniBesideTheProgramIsRead) {
    TTreeFixture tree;
    TTempDir install;
    const std::string program = install / "kvocount";
    // The program is copied to a directory of its own so that a kvo.ini can lie beside it without
    // touching the built one.
    std::filesystem::copy_file(KVOCOUNT_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    install.Write("kvo.ini", "[FILTER]\nfilter32=\nfilter42=C\n");
    const TRun beside = RunKvocount(tree.Path(), {"--format=csv", "t/src/main.c"}, {}, program);
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.out, "path,language,executable,comment,other,total\n"
                          "t/src/main.c,pascal,3,0,0,3\n");
    tree.Dir().Write("plain.ini", "");
    // The named file takes the place of kvo.ini instead of adding to it: main.c is cpp again, with
    // 2 executable lines and 1 comment.
    const TRun named = RunKvocount(
        tree.Path(), {"--format=csv", "--settings=plain.ini", "t/src/main.c"}, {}, program);
    EXPECT_EQ(named.out, "path,language,executable,comment,other,total\n"
                         "t/src/main.c,cpp,2,1,0,3\n");
}

} // namespace
