/*
 * Runs kvocount on sources with stray bytes, special files, broken or looping links and unreadable
 * files, and compares its CSV, error text and exit status in full. A test builds a tree in its own
 * TTempDir, or takes a kernel file, lists its runs as TRunCase values and hands them to
 * ExpectRuns, which starts the program once per case. The tree must be complete, links and modes
 * included, before that call, since the cases of one call share it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/LanguageCode.h"
#include "count/LineCount.h"
#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string Header = "path,language,executable,comment,other,total\n";

// Rows and Err are compared whole, so the order of their lines matters and an empty Err means the
// run must be silent.
struct TRunCase {
    const char* What;
    std::vector<std::string> Args;
    std::string Rows; // the CSV below its header
    std::string Err;
    int Status;
};

// The checks are EXPECTs, so a case that fails does not stop the later ones; What tells which one
// it was.
void ExpectRuns(const std::string& dir, const std::vector<TRunCase>& cases,
                const TRunSettings& settings = {}) {
    for (const TRunCase& c : cases) {
        std::vector<std::string> args = {"--format=csv", "--no-ignore"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRun run = RunKvocount(dir, args, settings);
        EXPECT_EQ(run.out, Header + c.Rows) << c.What;
        EXPECT_EQ(run.err, c.Err) << c.What;
        EXPECT_EQ(run.status, c.Status) << c.What;
    }
}

// Sources of bad bytes count as the counting core counts them; what is not a
// regular file is passed over in a tree and refused, unread, when named.
TEST(KvocountBadFiles, EachKindIsCountedOrRefused) {
    TTempDir dir;
    fs::create_directories(dir / "t/dir.c");
    dir.Write("t/dir.c/inner.c", "x;\n");
    // The s suffix keeps the NULs inside the text: as a plain C string it would end at the first
    // of them.
    dir.Write("t/png.c", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n"s);
    // A line of NULs alone is executable and a NUL inside a comment does not end it, hence 1
    // executable and 1 comment.
    dir.Write("t/nul.c", "\0\0\n/*\0*/\n"s);
    // Valid UTF-8 whose last byte, 0x82, could also lead a Shift_JIS pair with the brace. The
    // brace must still close the comment, so that x is code: 1 executable, 1 comment.
    dir.Write("t/utf8.pas", "{ \xe3\x81\x82}\nx\n");
    // Here 0x81 and the brace are one Shift_JIS character, so the comment stays open over x and
    // closes only at the last brace: 4 comment lines. The second 0x81 stands before a line end and
    // must not swallow it, or the total would be 3.
    dir.Write("t/sjis.pas", "{ \x81}\nx\n{ \x81\n}\n");
    // Again 0x81 leaves the line end alone, so the brace below it is a line of its own, the 1
    // under other. The last line has neither a trail byte nor a line end and still counts: 3
    // executable, 4 in total.
    dir.Write("t/sjis.c", "x\x81\n}\nx\x81}\ny\x81");
    // With no writer, a plain open of a FIFO for reading blocks, so a program that opened it that
    // way would hang here.
    ASSERT_EQ(::mkfifo((dir / "t/pipe.c").c_str(), 0600), 0);
    MakeSocket(dir / "t/sock.c");
    // The two links name each other, so resolving either fails with ELOOP, whose text the "link
    // loop" case expects.
    fs::create_symlink("loop2.c", dir / "t/loop.c");
    fs::create_symlink("loop.c", dir / "t/loop2.c");
    fs::create_symlink("nowhere.c", dir / "t/dangling.c");
    // In the tree run the FIFO, the socket and the broken links leave no row, no message and
    // status 0. Named, each gives a row of zeros, one message and status 1. The device's row has
    // an empty language as well.
    const std::vector<TRunCase> cases = {
        {"a tree",
         {"--brace", "t"},
         "t/dir.c/inner.c,cpp,1,0,0,1\n"
         "t/nul.c,cpp,1,1,0,2\n"
         "t/png.c,cpp,1,0,0,1\n"
         "t/sjis.c,cpp,3,0,1,4\n"
         "t/sjis.pas,pascal,0,4,0,4\n"
         "t/utf8.pas,pascal,1,1,0,2\n",
         "",
         0},
        {"the same on many threads", {"--brace", "--jobs=16", "t"}, "", "", 0},
        {"a FIFO",
         {"t/pipe.c"},
         "t/pipe.c,cpp,0,0,0,0\n",
         "kvocount: t/pipe.c: not a regular file\n",
         1},
        {"a socket",
         {"t/sock.c"},
         "t/sock.c,cpp,0,0,0,0\n",
         "kvocount: t/sock.c: not a regular file\n",
         1},
        {"a device",
         {"/dev/null"},
         "/dev/null,,0,0,0,0\n",
         "kvocount: /dev/null: not a regular file\n",
         1},
        {"a directory named like a file", {"t/dir.c"}, "t/dir.c/inner.c,cpp,1,0,0,1\n", "", 0},
        {"a link loop",
         {"t/loop.c"},
         "t/loop.c,cpp,0,0,0,0\n",
         "kvocount: t/loop.c: Too many levels of symbolic links\n",
         1},
        {"a dangling link",
         {"t/dangling.c"},
         "t/dangling.c,cpp,0,0,0,0\n",
         "kvocount: t/dangling.c: No such file or directory\n",
         1},
        {"a file in a directory's place",
         {"t/png.c/x.c"},
         "t/png.c/x.c,cpp,0,0,0,0\n",
         "kvocount: t/png.c/x.c: Not a directory\n",
         1},
    };
    std::vector<TRunCase> runs = cases;
    // The tree's rows must not depend on the number of threads. This goes by position: the tree
    // has to stay the first case and its threaded twin the second.
    runs[1].Rows = runs[0].Rows;
    ExpectRuns(dir.Path(), runs);
}

// A kernel file claims no size, yet has lines to count.
TEST(KvocountBadFiles, FileThatClaimsNoSizeIsCounted) {
    std::ifstream in("/proc/cpuinfo");
    std::ostringstream text;
    text << in.rdbuf();
    const TLineCounts counts = CountText(text.str(), lcBasic, {});
    // Guards the comparison: had the file been unreadable or empty here, a run that counted
    // nothing would match the row.
    ASSERT_GT(counts.Executable, 0);
    const std::string row = "/proc/cpuinfo,basic," + std::to_string(counts.Executable) + "," +
                            std::to_string(counts.Comment) + "," + std::to_string(counts.Other) +
                            "," + std::to_string(counts.Total()) + "\n";
    ExpectRuns("/", {{"/proc/cpuinfo", {"--lang=basic", "/proc/cpuinfo"}, row, "", 0}});
}

// Directory links that lead back up, and links that lead to each other, end
// the walk; each file is one row under the path that needs no link.
TEST(KvocountBadFiles, LinkLoopsEndUnderFollowLinks) {
    TTempDir dir;
    fs::create_directories(dir / "l/a");
    fs::create_directories(dir / "l/b");
    dir.Write("l/a/x.c", "x;\n");
    dir.Write("l/b/y.c", "y;\n");
    // Link targets are relative to the directory of the link: self is l itself, and up, made
    // below, leads out of l to the temporary directory, from where l can be reached again.
    fs::create_directory_symlink(".", dir / "l/self");
    fs::create_directory_symlink("../b", dir / "l/a/to-b");
    fs::create_directory_symlink("../a", dir / "l/b/to-a");
    fs::create_directory_symlink("../..", dir / "l/a/up");
    fs::create_symlink("loop2.c", dir / "l/loop.c");
    fs::create_symlink("loop.c", dir / "l/loop2.c");
    const std::string rows = "l/a/x.c,cpp,1,0,0,1\nl/b/y.c,cpp,1,0,0,1\n";
    // The third run starts in l/b by way of links, so its rows carry the route as it was typed;
    // to-a sorts before y.c. From there to-b and up only lead back to directories already walked.
    ExpectRuns(dir.Path(), {
                               {"following links", {"--follow-links", "l"}, rows, "", 0},
                               {"not following them", {"l"}, rows, "", 0},
                               {"entered through a link",
                                {"--follow-links", "l/self/a/to-b"},
                                "l/self/a/to-b/to-a/x.c,cpp,1,0,0,1\n"
                                "l/self/a/to-b/y.c,cpp,1,0,0,1\n",
                                "",
                                0},
                           });
}

// A directory reached by many routes is walked once: twenty directories, each
// with two links to the next, are 2^20 routes to the last one.
TEST(KvocountBadFiles, EachDirectoryIsWalkedOnceUnderFollowLinks) {
    TTempDir dir;
    constexpr int Levels = 20;
    std::string rows;
    std::string route = "c/d0";
    for (int i = 0; i < Levels; ++i) {
        const std::string d = "c/d" + std::to_string(i);
        fs::create_directories(dir / d);
        dir.Write(d + "/f" + std::to_string(i) + ".c", "x;\n");
        // Deeper rows go in front, because the link name a sorts before the file names, which
        // start with f: c/d0/a/f1.c comes before c/d0/f0.c.
        rows.insert(0, route + "/f" + std::to_string(i) + ".c,cpp,1,0,0,1\n");
        if (i + 1 == Levels) break;
        // The target does not exist yet when its links are made; the next turn of the loop creates
        // it.
        for (const char* link : {"a", "b"})
            fs::create_directory_symlink("../d" + std::to_string(i + 1), dir / (d + "/" + link));
        // The expected path takes link a at each step, never b, so the file of d2 is
        // c/d0/a/a/f2.c.
        route += "/a";
    }
    ExpectRuns(dir.Path(), {{"the chain", {"--follow-links", "c/d0"}, rows, "", 0}});
}

// As a user without the right to read: what cannot be read is named once with
// the reason, the rest is counted.
TEST(KvocountBadFiles, WithoutTheRightToRead) {
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    OpenToEveryone(dir.Path());
    fs::create_directories(dir / "t/sub");
    fs::create_directories(dir / "t/pass");
    // Set outright, since the umask may have narrowed the modes the directories were created with.
    for (const char* d : {"t", "t/sub", "t/pass"})
        ::chmod((dir / d).c_str(), 0755);
    dir.Write("t/a.c", "x;\n");
    dir.Write("t/locked.c", "x;\n");
    dir.Write("t/locked.dat", "x;\n");
    // Both in.c files must be written before their directories are closed below, or an ordinary
    // user running the test could not create them.
    dir.Write("t/sub/in.c", "x;\n");
    dir.Write("t/pass/in.c", "x;\n");
    for (const char* f : {"t/locked.c", "t/locked.dat"})
        ::chmod((dir / f).c_str(), 0);
    // Both links lead into t/sub, which is closed below, so even finding out what they point to is
    // denied.
    fs::create_symlink("sub/in.c", dir / "t/into.c");
    fs::create_symlink("sub/in.c", dir / "t/into.dat");
    ::chmod((dir / "t/sub").c_str(), 0);
    ::chmod((dir / "t/pass").c_str(), 0644); // listed, but not to be passed through
    const std::vector<TRunCase> cases = {
        {"a link into a place not to be looked at, named",
         {"t/into.c"},
         "t/into.c,cpp,0,0,0,0\n",
         "kvocount: t/into.c: Permission denied\n",
         1},
        {"a file named",
         {"t/locked.c"},
         "t/locked.c,cpp,0,0,0,0\n",
         "kvocount: t/locked.c: Permission denied\n",
         1},
        {"a file of no language, only looked at",
         {"t/locked.dat"},
         "t/locked.dat,,0,0,0,0\n",
         "",
         0},
        {"a tree",
         {"t"},
         "t/a.c,cpp,1,0,0,1\n"
         "t/into.c,cpp,0,0,0,0\n"
         "t/locked.c,cpp,0,0,0,0\n"
         "t/pass/in.c,cpp,0,0,0,0\n",
         "kvocount: t/into.c: Permission denied\n"
         "kvocount: t/locked.c: Permission denied\n"
         "kvocount: t/pass/in.c: Permission denied\n"
         "kvocount: t/sub: Permission denied\n",
         1},
        {"a file named and found in the tree",
         {"t", "t/locked.c"},
         "t/a.c,cpp,1,0,0,1\n"
         "t/into.c,cpp,0,0,0,0\n"
         "t/pass/in.c,cpp,0,0,0,0\n"
         "t/locked.c,cpp,0,0,0,0\n",
         "kvocount: t/into.c: Permission denied\n"
         "kvocount: t/pass/in.c: Permission denied\n"
         "kvocount: t/sub: Permission denied\n"
         "kvocount: t/locked.c: Permission denied\n",
         1},
        {"with links followed, where a link of no language may lead to a directory",
         {"--follow-links", "t"},
         "t/a.c,cpp,1,0,0,1\n"
         "t/into.c,cpp,0,0,0,0\n"
         "t/locked.c,cpp,0,0,0,0\n"
         "t/pass/in.c,cpp,0,0,0,0\n",
         "kvocount: t/into.c: Permission denied\n"
         "kvocount: t/into.dat: Permission denied\n"
         "kvocount: t/locked.c: Permission denied\n"
         "kvocount: t/pass/in.c: Permission denied\n"
         "kvocount: t/sub: Permission denied\n",
         1},
    };
    TRunSettings settings;
    // Root is not held back by mode bits, so the runs need a user who is.
    settings.Unprivileged = true;
    ExpectRuns(dir.Path(), cases, settings);
}

} // namespace
