#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

#include "base/LanguageCode.h"
#include "base/SourceFile.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TempDir.h"
#include "tests/count/MemoryLimit.h"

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

// The kernel's own files claim no size; they are read to their end all the
// same, and count as their text does.
TEST(CountFile, FilesThatClaimNoSizeAreReadToTheirEnd) {
    for (const char* path : {"/proc/self/status", "/proc/cpuinfo"}) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << path;
        const TFileCount result = CountFile(path, lcBasic, {});
        EXPECT_FALSE(result.Error) << path;
        EXPECT_EQ(result.Counts, CountText(text.str(), lcBasic, {})) << path;
        EXPECT_GT(result.Counts.Executable, 0) << path;
    }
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

// A range read from anywhere, on a page boundary or not, is exactly its
// bytes, cut short only by the file's end.
TEST(CountFile, RangesReadAreExactlyTheirBytes) {
    TTempDir dir;
    std::string text;
    for (int i = 0; text.size() < (600u << 10); ++i)
        text += std::to_string(i) + (i % 7 ? " " : "\n");
    const std::string path = dir.Write("ranges.c", text);
    auto opened = TSourceFile::Open(path);
    ASSERT_TRUE(std::holds_alternative<TSourceFile>(opened));
    const TSourceFile& file = std::get<TSourceFile>(opened);
    const uint64_t size = text.size();
    const std::pair<uint64_t, uint64_t> ranges[] = {{0, size},        {1, 2},
                                                    {4095, 4097},     {4096, 300000},
                                                    {5000, 5000},     {8191, size},
                                                    {262143, 262145}, {262145, 600000},
                                                    {size - 1, size}, {size - 3, size + 100000},
                                                    {size, size + 1}, {size + 5, size + 9}};
    for (const auto& [from, to] : ranges) {
        std::string got;
        const auto error = file.Read(from, to, [&](std::string_view block) {
            EXPECT_FALSE(block.empty());
            got += block;
            return true;
        });
        EXPECT_FALSE(error);
        const std::string want = from < size ? text.substr(from, std::min(to, size) - from) : "";
        EXPECT_EQ(got, want) << "from " << from << " to " << to;
    }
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
        for (LanguageCode code : {lcCpp, lcOther}) {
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

namespace {

// One line without a line feed, far larger than the memory the count may
// use: its middle is a hole of the file, read as NUL bytes.
TEST(CountFile, LineWithoutLineFeedLargerThanMemoryCountsInBoundedMemory) {
    constexpr uint64_t Headroom = 32 << 20;
    constexpr uint64_t FileSize = 3 * Headroom;
    struct TCase {
        LanguageCode code;
        TCountOptions options;
        std::string head, tail;
        TLineCounts expected;
    };
    TCountOptions brace;
    brace.Brace = true;
    const TCase cases[] = {
        {lcCpp, brace, "x /* \r", "*/ {", {0, 0, 1}},
        {lcCpp, {}, "  /* \x81", "*/", {0, 1, 0}},
        {lcCpp, {}, "// \x81", "x", {0, 1, 0}},
        {lcPascal, {}, "{ \x81", "}", {0, 1, 0}},
        {lcPascal, {}, "x { ", "", {1, 0, 0}},
        {lcAsm, MakeCountOptions(false, true, true, 0), "label", "\tdc.w 1", {0, 0, 1}},
        {lcAsm, MakeCountOptions(false, false, false, 0), "  ", "x", {1, 0, 0}},
        {lcBasic, {}, "   REM", "x", {0, 1, 0}},
    };
    TTempDir dir;
    const std::string path = dir / "huge";
    for (const TCase& c : cases) {
        {
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << c.head;
            file.seekp(static_cast<std::streamoff>(FileSize - c.tail.size()));
            file << c.tail;
        }
        EXPECT_EQ(CountWithinMemory(path, c.code, c.options, Headroom), c.expected)
            << "language " << c.code << " " << c.head;
    }
}

// A failure of one count, here for want of memory, is that file's error; the
// next file counts as ever.
TEST(CountFile, RunningOutOfMemoryIsTheFilesError) {
    if (AddressSanitized)
        GTEST_SKIP() << "the address sanitizer's allocator ends the process when the heap is full";
    TTempDir dir;
    const std::string path = dir.Write("a.c", "x;\n// y\n");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::optional<std::string> error;
        TLineCounts after;
        // A new thread, whose read buffer is allocated at its first read: by
        // then the address space is at its limit and the heap is full but for
        // a few small blocks.
        std::thread counting([&] {
            std::vector<void*> hog;
            hog.reserve(1 << 21);
            rlimit limit{AddressSpaceBytes(), RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &limit);
            while (hog.size() < hog.capacity()) {
                void* p = std::malloc(4096);
                if (!p) break;
                hog.push_back(p);
            }
            for (int i = 0; i < 16 && !hog.empty(); ++i) {
                std::free(hog.back());
                hog.pop_back();
            }
            error = CountFile(path, lcCpp, {}).Error;
            for (void* p : hog)
                std::free(p);
            limit.rlim_cur = RLIM_INFINITY;
            ::setrlimit(RLIMIT_AS, &limit);
            after = CountFile(path, lcCpp, {}).Counts;
        });
        counting.join();
        const std::string report = error.value_or("-") + "|" + std::to_string(after.Total());
        const bool written =
            ::write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    char report[256] = {};
    const ssize_t n = ::read(out[0], report, sizeof report - 1);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(report), "Cannot allocate memory|2");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string CodeLines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "x = 1;\n";
    return text;
}

// A writer appends comment lines as fast as it can until the count is done
// (or a bound far beyond the file is reached): only the size at opening counts.
TEST(CountFile, FileGrowingWhileCountedCountsItsSizeAtOpening) {
    TTempDir dir;
    // Large enough to be cut into pieces on four threads.
    constexpr int Lines = 3 << 20;
    const std::string path = dir / "grow.c";
    for (int threads : {1, 4}) {
        dir.Write("grow.c", CodeLines(Lines));
        auto opened = TSourceFile::Open(path);
        ASSERT_TRUE(std::holds_alternative<TSourceFile>(opened));
        const TSourceFile& file = std::get<TSourceFile>(opened);
        std::atomic<bool> done{false};
        std::thread writer([&] {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            const std::string block = std::string(1 << 16, ' ') + "// more\n";
            for (uint64_t written = 0; !done && written < (4ULL << 30); written += block.size())
                out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
        });
        const TFileCount result = CountSourceFile(file, lcCpp, {}, threads);
        done = true;
        writer.join();
        EXPECT_FALSE(result.Error);
        EXPECT_EQ(result.Counts, (TLineCounts{Lines, 0, 0})) << "threads " << threads;
    }
    // CountFile too ends while the writer goes on.
    dir.Write("grow.c", CodeLines(Lines));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string block = std::string(1 << 16, ' ') + "// more\n";
        for (uint64_t written = 0; !done && written < (4ULL << 30); written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    });
    const TFileCount result = CountFile(path, lcCpp, {});
    const uint64_t sizeAfter = std::filesystem::file_size(path);
    done = true;
    writer.join();
    EXPECT_EQ(result.Counts.Executable, Lines);
    EXPECT_LT(sizeAfter, 4ULL << 30);
}

// A file cut short after it was opened counts what is left of it, without
// error, whether it is counted whole or in pieces, and wherever the cut falls
// (a piece may then start beyond the end, or its last line be cut).
TEST(CountFile, FileShrinkingWhileCountedCountsWhatIsLeft) {
    TTempDir dir;
    constexpr int Lines = 3 << 20;
    const std::string text = CodeLines(Lines) + "/* tail */\n";
    const std::string path = dir / "shrink.c";
    for (const uint64_t size : {uint64_t{7 * (Lines / 2)}, uint64_t{7 * (Lines / 3) + 3},
                                uint64_t{7 * 1000}, uint64_t{0}}) {
        for (int threads : {1, 4}) {
            dir.Write("shrink.c", text);
            auto opened = TSourceFile::Open(path);
            ASSERT_TRUE(std::holds_alternative<TSourceFile>(opened));
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
            const TFileCount result =
                CountSourceFile(std::get<TSourceFile>(opened), lcCpp, {}, threads);
            EXPECT_FALSE(result.Error);
            EXPECT_EQ(result.Counts, CountText(text.substr(0, size), lcCpp, {}))
                << "size " << size << " threads " << threads;
        }
    }
}

// A file cut short while its pieces are being read counts, without error,
// no more than it had and at least what is left.
TEST(CountFile, FileShrinkingDuringAParallelCountCountsAtMostItsLines) {
    TTempDir dir;
    constexpr int Lines = 3 << 20;
    const std::string path = dir / "shrink.c";
    for (int round = 0; round < 3; ++round) {
        dir.Write("shrink.c", CodeLines(Lines));
        auto opened = TSourceFile::Open(path);
        ASSERT_TRUE(std::holds_alternative<TSourceFile>(opened));
        std::thread cutter([&] { ::truncate(path.c_str(), 7 * (Lines / 4)); });
        const TFileCount result = CountSourceFile(std::get<TSourceFile>(opened), lcCpp, {}, 4);
        cutter.join();
        EXPECT_FALSE(result.Error);
        EXPECT_GE(result.Counts.Executable, Lines / 4);
        EXPECT_LE(result.Counts.Executable, Lines);
        EXPECT_EQ(result.Counts.Comment + result.Counts.Other, 0);
    }
}

} // namespace
