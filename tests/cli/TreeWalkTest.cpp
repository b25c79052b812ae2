#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/cli/TreeFixture.h"
#include "tests/common/TempDir.h"

namespace {

using TPaths = std::vector<std::string>;

TPaths CsvPathsOf(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "--format=csv");
    const TRun run = RunKvocount(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return CsvPaths(run.out);
}

const TPaths TreeFiles = {"t/lib/start.asm", "t/src/calc.pas", "t/src/main.c",
                          "t/src/util/helper.h"};

// Hidden entries, the second way to main.c, the unfollowed directory link,
// the dangling link and the FIFO all stay out; nothing is an error.
TEST(KvocountTree, WalksTheRegularFilesOfALanguage) {
    TTreeFixture tree;
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t"}), TreeFiles);
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t/"}), TreeFiles) << "a PATH ending in / is no different";
}

// Following links walks t/linked and t/src/util/up too, yet each file is one
// row under the path that needs no link, and the loop ends.
TEST(KvocountTree, FollowedLinksCountEachFileOnceAndStopAtLoops) {
    TTreeFixture tree;
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"--follow-links", "t"}), TreeFiles);
    // Through the link alone the files keep the linked paths; the loop leads
    // up to t and on to lib, but never back into src.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"--follow-links", "t/linked"}),
              (TPaths{"t/linked/calc.pas", "t/linked/main.c", "t/linked/util/helper.h",
                      "t/linked/util/up/lib/start.asm"}));
}

TEST(KvocountTree, NamedPathsAreAlwaysRows) {
    TTreeFixture tree;
    // Hidden entries count when named, and a tree below a hidden name too.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t/src/.hidden.c", "t/.dot"}),
              (TPaths{"t/src/.hidden.c", "t/.dot/inside.c"}));
    // A link named is counted under its own name.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t/src/alias.c"}), (TPaths{"t/src/alias.c"}));
    // A file named and found again in a tree keeps its named row only; the
    // PATHs keep their order.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t/src/util", "t/src/main.c", "t/src"}),
              (TPaths{"t/src/util/helper.h", "t/src/main.c", "t/src/calc.pas"}));
    // A file of no language named is a row, found in a tree only with --all.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"t/readme.dat"}), (TPaths{"t/readme.dat"}));
}

// However often and under whichever names PATHs name a file, it is one row,
// that of the first, and counts once in the totals.
TEST(KvocountTree, AFileNamedTwiceIsOneRow) {
    TTreeFixture tree;
    const struct {
        std::vector<std::string> paths;
        TPaths rows;
    } cases[] = {
        {{"t/src/main.c", "t/src/main.c"}, {"t/src/main.c"}},
        {{"t/src/main.c", "t/lib/../src/main.c", "t/src/calc.pas"},
         {"t/src/main.c", "t/src/calc.pas"}},
        {{"t/src/alias.c", "t/src/main.c"}, {"t/src/alias.c"}},
        {{"t/src/calc.pas", "t/src", "t/src/calc.pas"},
         {"t/src/calc.pas", "t/src/main.c", "t/src/util/helper.h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.front() + " " + c.paths[1]);
        EXPECT_EQ(CsvPathsOf(tree.Path(), c.paths), c.rows);
    }
    const TRun run =
        RunKvocount(tree.Path(), {"--summary", "--format=csv", "t/src/main.c", "t/src/main.c"});
    EXPECT_EQ(run.out, "language,files,executable,comment,other,total\ncpp,1,2,1,0,3\n");
}

TEST(KvocountTree, AllListsFilesOfNoLanguage) {
    TTreeFixture tree;
    const TRun run = RunKvocount(tree.Path(), {"--format=csv", "--all", "t/readme.dat", "t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "path,language,executable,comment,other,total\n"
                       "t/readme.dat,,0,0,0,0\n"
                       "t/lib/start.asm,asm,1,1,0,2\n"
                       "t/src/calc.pas,pascal,1,1,0,2\n"
                       "t/src/main.c,cpp,2,1,0,3\n"
                       "t/src/util/helper.h,cpp,1,0,0,1\n");
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"--all", "t/lib", "t/readme.dat", "t/src/util"}),
              (TPaths{"t/lib/start.asm", "t/readme.dat", "t/src/util/helper.h"}));
}

TEST(KvocountTree, ExcludesSkipWhatTheyMatch) {
    TTreeFixture tree;
    const struct {
        std::vector<std::string> excludes;
        TPaths expected;
    } cases[] = {
        {{"--exclude=*.h"}, {"t/lib/start.asm", "t/src/calc.pas", "t/src/main.c"}},
        // A directory's name skips everything below it.
        {{"--exclude=util"}, {"t/lib/start.asm", "t/src/calc.pas", "t/src/main.c"}},
        // With a "/": the path below the PATH, or the whole path.
        {{"--exclude=src/util"}, {"t/lib/start.asm", "t/src/calc.pas", "t/src/main.c"}},
        {{"--exclude=t/src/*.pas"}, {"t/lib/start.asm", "t/src/main.c", "t/src/util/helper.h"}},
        {{"--exclude=src/*"}, {"t/lib/start.asm"}},
        {{"--exclude=*.c", "--exclude=*.pas"}, {"t/lib/start.asm", "t/src/util/helper.h"}},
        {{"--exclude=start.asm?"}, TreeFiles},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.excludes;
        args.push_back("t");
        EXPECT_EQ(CsvPathsOf(tree.Path(), args), c.expected) << c.excludes[0];
    }
    // A file named is counted whatever the patterns.
    EXPECT_EQ(CsvPathsOf(tree.Path(), {"--exclude=*.c", "t/src/main.c"}), (TPaths{"t/src/main.c"}));
}

bool HaveGit() {
    return std::system("git --version > /dev/null 2>&1") == 0;
}

void Git(const std::string& dir, const std::string& args) {
    const std::string command = "cd '" + dir + "' && git " + args + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A work tree with ignored files and directories, a tracked file that the
// rules would ignore, rules of a subdirectory and a nested work tree with
// rules of its own.
TEST(KvocountTree, GitIgnoredFilesAreSkipped) {
    if (!HaveGit()) GTEST_SKIP() << "git is not installed";
    TTempDir dir;
    const std::string top = dir / "g";
    std::filesystem::create_directories(top + "/gen");
    std::filesystem::create_directories(top + "/sub");
    Git(dir.Path(), "init -q g");
    dir.Write("g/.gitignore", "gen/\n*.tmp.c\n");
    dir.Write("g/a.c", "int a;\n");
    dir.Write("g/gen/out.c", "int out;\n");
    dir.Write("g/x.tmp.c", "int x;\n");
    dir.Write("g/kept.tmp.c", "int kept;\n");
    dir.Write("g/sub/.gitignore", "local.c\n");
    dir.Write("g/sub/b.c", "int b;\n");
    dir.Write("g/sub/local.c", "int local;\n");
    Git(top, "add -f kept.tmp.c");
    Git(top, "init -q nested");
    dir.Write("g/nested/.gitignore", "*.h\n");
    dir.Write("g/nested/n.c", "int n;\n");
    dir.Write("g/nested/n.h", "int n;\n");

    EXPECT_EQ(CsvPathsOf(dir.Path(), {"g"}),
              (TPaths{"g/a.c", "g/kept.tmp.c", "g/nested/n.c", "g/sub/b.c"}));
    // Inside the work tree the rules hold for a PATH below its top too.
    EXPECT_EQ(CsvPathsOf(top + "/sub", {"."}), (TPaths{"./b.c"}));
    EXPECT_EQ(CsvPathsOf(dir.Path(), {"--no-ignore", "g"}),
              (TPaths{"g/a.c", "g/gen/out.c", "g/kept.tmp.c", "g/nested/n.c", "g/nested/n.h",
                      "g/sub/b.c", "g/sub/local.c", "g/x.tmp.c"}));
    // Ignored files named on the command line are counted.
    EXPECT_EQ(CsvPathsOf(dir.Path(), {"g/x.tmp.c"}), (TPaths{"g/x.tmp.c"}));
}

// libgit2 reads git's own files whole and waits for ever on a FIFO: each file
// it would read is first looked at, and one that is no regular file, or is
// too large, is told while the files are counted without that repository's
// rules (below the directory, for a .gitignore deeper down). An index that
// cannot be read is told the same way, so no tracked file goes missing.
TEST(KvocountTree, UnfitGitFilesAreToldAndTheirRulesNotApplied) {
    if (!HaveGit()) GTEST_SKIP() << "git is not installed";
    const std::string ruled = "g/a.c\ng/sub/s.c\ng/tracked.h\n";
    const std::string all = "g/a.c\ng/b.h\ng/sub/s.c\ng/sub/s.h\ng/tracked.h\n";
    const std::string subUnruled = "g/a.c\ng/sub/s.c\ng/sub/s.h\ng/tracked.h\n";
    const auto fifo = [](const std::string& path) {
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    };
    const auto huge = [](const std::string& path) {
        ASSERT_EQ(::truncate(path.c_str(), 2ll << 30), 0) << path;
    };
    const struct {
        const char* What;
        std::function<void(const TTempDir&)> Spoil;
        std::string Err; // the message's start after "kvocount: ", {dir} the test's directory
        std::string Paths;
    } cases[] = {
        {"fit files", [](const TTempDir&) {}, "", ruled},
        {"a FIFO for .gitignore", [&](const TTempDir& d) { fifo(d / "g/.gitignore"); },
         "g: git ignores not applied: .gitignore is not a regular file", all},
        {"a FIFO for a .gitignore below", [&](const TTempDir& d) { fifo(d / "g/sub/.gitignore"); },
         "g/sub: git ignores not applied: .gitignore is not a regular file", subUnruled},
        {"a FIFO for .git/info/exclude",
         [&](const TTempDir& d) { fifo(d / "g/.git/info/exclude"); },
         "g: git ignores not applied: .git/info/exclude is not a regular file", all},
        {"a FIFO for .git/index", [&](const TTempDir& d) { fifo(d / "g/.git/index"); },
         "g: git ignores not applied: .git/index is not a regular file", all},
        {"a FIFO for .git/config", [&](const TTempDir& d) { fifo(d / "g/.git/config"); },
         "g: git ignores not applied: .git/config is not a regular file", all},
        {"a FIFO for core.excludesFile",
         [&](const TTempDir& d) {
             Git(d / "g", "config core.excludesFile '" + d / "excludes" + "'");
             fifo(d / "excludes");
         },
         "g: git ignores not applied: {dir}/excludes is not a regular file", all},
        {"a huge sparse index", [&](const TTempDir& d) { huge(d / "g/.git/index"); },
         "g: git ignores not applied: .git/index is too large", all},
        {"a huge .gitignore", [&](const TTempDir& d) { huge(d / "g/.gitignore"); },
         "g: git ignores not applied: .gitignore is too large", all},
        // The work tree around it keeps its rules.
        {"a FIFO for the index of a work tree inside",
         [&](const TTempDir& d) {
             Git(d / "g/sub", "init -q");
             fifo(d / "g/sub/.git/index");
         },
         "g/sub: git ignores not applied: .git/index is not a regular file", ruled},
        {"a corrupt index",
         [](const TTempDir& d) { d.Write("g/.git/index", "DIRC garbage, not an index"); },
         "g: git ignores not applied: its index cannot be read: ", all},
    };
    for (const auto& c : cases) {
        TTempDir dir;
        std::filesystem::create_directories(dir / "g/sub");
        Git(dir.Path(), "init -q g");
        dir.Write("g/.gitignore", "*.h\n");
        dir.Write("g/sub/.gitignore", "s.h\n");
        for (const char* name : {"g/a.c", "g/b.h", "g/tracked.h", "g/sub/s.c", "g/sub/s.h"})
            dir.Write(name, "x;\n");
        Git(dir / "g", "add -f tracked.h");
        c.Spoil(dir);
        std::string err = c.Err.empty() ? "" : "kvocount: " + c.Err;
        if (const std::size_t at = err.find("{dir}"); at != std::string::npos)
            err.replace(at, 5, dir.Path());
        const TRun run = RunKvocount(dir.Path(), {"--format=csv", "g"});
        EXPECT_EQ(run.status, 0) << c.What;
        EXPECT_EQ(run.err.substr(0, err.size()), err) << c.What;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), err.empty() ? 0 : 1)
            << c.What << ": " << run.err;
        std::string paths;
        for (const std::string& p : CsvPaths(run.out))
            paths += p + "\n";
        EXPECT_EQ(paths, c.Paths) << c.What;
    }
}

// Without its rules nothing is lost, so the run goes on and says why.
TEST(KvocountTree, BrokenRepositoryIsToldAndEverythingCounted) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "w");
    dir.Write("w/.git", "gitdir: /nonexistent\n");
    dir.Write("w/.gitignore", "*.h\n");
    dir.Write("w/a.c", "int a;\n");
    dir.Write("w/b.h", "int b;\n");
    const TRun run = RunKvocount(dir.Path(), {"--format=csv", "w"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.rfind("kvocount: w: git ignores not applied: its repository cannot be "
                            "opened: ",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_EQ(CsvPaths(run.out), (TPaths{"w/a.c", "w/b.h"}));
}

} // namespace
