#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "count/LanguageCode.h"
#include "count/SourceFile.h"
#include "tests/common/TempDir.h"

namespace {

const std::string DataDir = KVO_COUNT_DATA;

// Each fixture's first line states its counts.
TLineCounts StatedCounts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string first;
    std::getline(in, first);
    TLineCounts c;
    long long e = -1, m = -1, o = -1;
    std::sscanf(first.c_str(), "// executable %lld, comment %lld, other %lld", &e, &m, &o);
    c.Executable = e;
    c.Comment = m;
    c.Other = o;
    return c;
}

TEST(CountFile, FixturesCountAsTheyState) {
    for (const char* name : {"no_final_lf.c", "crlf.c", "ctrl_z.c", "block_comment.c"}) {
        const std::string path = DataDir + "/" + name;
        const TFileCount result = CountFile(path, lcCpp, {});
        EXPECT_FALSE(result.Error) << name;
        EXPECT_EQ(result.Counts, StatedCounts(path)) << name;
    }
}

TEST(CountFile, EmptyFileCountsNothing) {
    const TFileCount result = CountFile(DataDir + "/empty.c", lcCpp, {});
    EXPECT_FALSE(result.Error);
    EXPECT_EQ(result.Counts, TLineCounts{});
}

// Lines far longer than a read block, and a file of many blocks.
TEST(CountFile, LinesSpanningReadBlocksCountWhole) {
    TTempDir dir;
    std::string text = "/* " + std::string(700000, 'c') + "\n" + std::string(300000, 'x') + " */ {";
    for (int i = 0; i < 100000; ++i)
        text += "\nx = 1; // y";
    const std::string path = dir.Write("big.c", text);
    TCountOptions brace;
    brace.Brace = true;
    const TFileCount result = CountFile(path, lcCpp, brace);
    EXPECT_FALSE(result.Error);
    EXPECT_EQ(result.Counts, (TLineCounts{100000, 1, 1}));
    EXPECT_EQ(result.Counts, CountText(text, lcCpp, brace));
}

TEST(CountFile, MissingFileSaysWhy) {
    TTempDir dir;
    const TFileCount result = CountFile(dir / "gone.c", lcCpp, {});
    EXPECT_EQ(result.Counts, TLineCounts{});
    EXPECT_EQ(result.Error, "No such file or directory");
}

TEST(CountFile, UnreadableFileCountsZero) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    TTempDir dir;
    const std::string path = dir.Write("locked.c", "x;\n");
    ::chmod(path.c_str(), 0);
    const TFileCount result = CountFile(path, lcCpp, {});
    EXPECT_EQ(result.Counts, TLineCounts{});
    EXPECT_EQ(result.Error, "Permission denied");
}

// None of these may be read; a FIFO without a writer would block a reader.
TEST(CountFile, SpecialFilesAreRefusedWithoutReading) {
    TTempDir dir;
    const std::string fifo = dir / "pipe.c";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir / "folder.c";
    std::filesystem::create_directory(folder);
    const std::string socketPath = dir / "sock.c";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    for (const std::string& path : {fifo, folder, socketPath, std::string("/dev/null")}) {
        for (int16_t code : {lcCpp, lcOther}) {
            const TFileCount result = CountFile(path, code, {});
            EXPECT_EQ(result.Counts, TLineCounts{}) << path;
            EXPECT_EQ(result.Error, std::string(NotRegularFileReason)) << path;
        }
    }
    ::close(s);
}

TEST(CountFile, LinksFollowToTheirTarget) {
    TTempDir dir;
    const std::string target = dir.Write("real.c", "x;\n");
    std::filesystem::create_symlink(target, dir / "link.c");
    std::filesystem::create_symlink(dir / "nowhere.c", dir / "dangling.c");
    EXPECT_EQ(CountFile(dir / "link.c", lcCpp, {}).Counts, (TLineCounts{1, 0, 0}));
    EXPECT_EQ(CountFile(dir / "dangling.c", lcCpp, {}).Error, "No such file or directory");
}

TEST(CountFile, LanguageWrappersAddToTheCounts) {
    TTempDir dir;
    TLineCounts counts{1, 1, 1};
    CountCpp(dir.Write("a.c", "x;\n// y\n"), {}, counts);
    CountPascal(dir.Write("a.pas", "{ y }\n"), {}, counts);
    CountBasic(dir.Write("a.bas", "PRINT\n"), {}, counts);
    CountAsm(dir.Write("a.asm", "\tdc.w 1\n"), MakeCountOptions(false, false, true, 0), counts);
    CountCpp(dir / "missing.c", {}, counts);
    EXPECT_EQ(counts, (TLineCounts{3, 3, 2}));
}

} // namespace
