#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace {

// The address space the run may use: less than the 50 MB line.
constexpr uint64_t OneThreadSpace = 48ull << 20;

// A file of head, size - head - tail NUL bytes (a hole of the file) and tail.
void WriteHoled(const std::string& path, const std::string& head, uint64_t size,
                const std::string& tail) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    out.seekp(static_cast<std::streamoff>(size - tail.size()));
    out << tail;
}

// Lines far longer than the memory the run may have are counted, with the
// other files.
TEST(KvocountLargeInput, LinesLongerThanTheMemoryLimit) {
    if (AddressSanitized)
        GTEST_SKIP() << "an address-space limit does not hold the sanitizer's shadow memory";
    TTempDir dir;
    std::filesystem::create_directory(dir / "t");
    std::string line = "x";
    for (std::size_t i = 0; i < (25u << 20); ++i)
        line += "\x81\x81";
    dir.Write("t/long.c", line + "}\n{ x\n");
    WriteHoled(dir / "t/hole.pas", "{ c", 1ull << 30, "}\nx\n");
    WriteHoled(dir / "t/hole.asm", "LABEL", 1ull << 30, " dc.w 1");
    dir.Write("t/small.bas", "REM\nPRINT\n");
    WriteHoled(dir / "t/hole.py", "s = '''", 1ull << 30, "'''\n# c\n");
    WriteHoled(dir / "t/hole.rs", "/* /*", 1ull << 30, "*/ */\nx\n");
    struct TRow {
        std::string Path, Language, Counts;
        std::string Csv() const { return Path + "," + Language + "," + Counts + "\n"; }
    };
    const TRow rows[] = {{"t/hole.asm", "asm", "0,0,1,1"},   {"t/hole.pas", "pascal", "1,1,0,2"},
                         {"t/hole.py", "python", "1,1,0,2"}, {"t/hole.rs", "rust", "1,1,0,2"},
                         {"t/long.c", "cpp", "1,0,1,2"},     {"t/small.bas", "basic", "1,1,0,2"}};
    const std::string header = "path,language,executable,comment,other,total\n";
    std::vector<std::string> args = {"--format=csv", "--brace", "--label", "--data-area", "t"};

    // On one thread in less memory than the longest line: all counted.
    TRunSettings oneThread;
    oneThread.AddressSpace = OneThreadSpace;
    args.push_back("--jobs=1");
    const TRun one = RunKvocount(dir.Path(), args, oneThread);
    std::string all = header;
    for (const TRow& row : rows)
        all += row.Csv();
    EXPECT_EQ(one.out, all);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.status, 0);
}

// A tree of many files costs little memory per file beyond its path: the
// rows are kept compactly, not one allocation (and more) per path. Memory
// grows from a tree of 4,000 files to one of 24,000 by well under 256 bytes
// a file beyond its path (it grew by some 550 when each row was a string
// pair).
TEST(KvocountLargeInput, ManyFilesTakeLittleMemoryEach) {
    if (AddressSanitized) GTEST_SKIP() << "the sanitizer keeps memory of its own for each block";
    TTempDir dir;
    auto tree = [&](const std::string& name, int files) {
        for (int i = 0; i < files; ++i) {
            const std::string sub = name + "/d" + std::to_string(i / 1000);
            if (i % 1000 == 0) std::filesystem::create_directories(dir / sub);
            char file[16];
            std::snprintf(file, sizeof file, "/f%05d.c", i);
            dir.Write(sub + file, "int x;\n");
        }
    };
    tree("small", 4000);
    tree("large", 24000);
    // On two threads: the kernel tallies the resident size a thread at a
    // time and sums it late, so with many threads the peak it tells is off by
    // some megabytes, more than the rows of this tree take.
    const TRun small =
        RunKvocount(dir.Path(), {"--format=csv", "--no-progress", "--jobs=2", "small"});
    const TRun large =
        RunKvocount(dir.Path(), {"--format=csv", "--no-progress", "--jobs=2", "large"});
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    const std::size_t pathBytes = std::string("large/d12/f12345.c").size();
    const long perFile = (large.peakKilobytes - small.peakKilobytes) * 1024 / 20000;
    EXPECT_LT(perFile, static_cast<long>(pathBytes) + 256)
        << small.peakKilobytes << " KB for 4,000 files, " << large.peakKilobytes
        << " KB for 24,000";
}

// On many threads, in address spaces that hold them only on small stacks and
// sharing one heap: the counts of one thread, a large file cut into pieces.
// Which thread starts when varies, so each case runs twice.
TEST(KvocountLargeInput, ManyThreadsWithinAnAddressSpaceLimit) {
    if (AddressSanitized)
        GTEST_SKIP() << "an address-space limit does not hold the sanitizer's shadow memory";
    TTempDir dir;
    std::filesystem::create_directory(dir / "t");
    WriteHoled(dir / "t/hole.pas", "{ c", 128ull << 20, "}\nx\n");
    dir.Write("t/small.bas", "REM\nPRINT\n");
    const std::string expected = "path,language,executable,comment,other,total\n"
                                 "t/hole.pas,pascal,1,1,0,2\n"
                                 "t/small.bas,basic,1,1,0,2\n";
    for (const auto& [megabytes, jobs] : {std::pair{64, 4}, {96, 8}, {160, 16}}) {
        TRunSettings limited;
        limited.AddressSpace = static_cast<uint64_t>(megabytes) << 20;
        const std::string what =
            std::to_string(jobs) + " threads in " + std::to_string(megabytes) + " MB";
        for (int attempt = 0; attempt < 2; ++attempt) {
            const TRun run = RunKvocount(
                dir.Path(), {"--format=csv", "--jobs=" + std::to_string(jobs), "t"}, limited);
            EXPECT_EQ(run.out, expected) << what;
            EXPECT_EQ(run.err, "") << what;
            EXPECT_EQ(run.status, 0) << what;
        }
    }
}

// Many files, one of them far below: a path of some 4,000 characters.
class TManyFiles {
public:
    static constexpr int Files = 20000;

    TManyFiles() {
        std::filesystem::create_directory(dir_ / "t");
        for (int i = 0; i < Files; ++i)
            dir_.Write("t/f" + std::to_string(100000 + i) + ".c", "x;\n");
        longPath_ = "t";
        for (int level = 0; level < 15; ++level)
            longPath_ += "/" + std::string(250, static_cast<char>('a' + level));
        std::filesystem::create_directories(dir_ / longPath_);
        longPath_ += "/long.c";
        dir_.Write(longPath_, "x;\n");
    }

    std::string Path() const { return dir_.Path(); }
    const std::string& LongPath() const { return longPath_; }

private:
    TTempDir dir_;
    std::string longPath_;
};

// The report's rows are written as they come: its memory grows with the
// rows, not with the rows times the longest path they pad to.
TEST(KvocountLargeInput, ReportOfManyRowsAndOneLongPath) {
    if (AddressSanitized)
        GTEST_SKIP() << "an address-space limit does not hold the sanitizer's shadow memory";
    TManyFiles tree;
    TRunSettings limited;
    limited.AddressSpace = 64ull << 20;
    const TRun run = RunKvocount(tree.Path(), {"--jobs=1", "t"}, limited);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), TManyFiles::Files + 1 + 6);
    const std::size_t longRow = run.out.find(tree.LongPath());
    ASSERT_NE(longRow, std::string::npos);
    EXPECT_EQ(run.out.substr(longRow + tree.LongPath().size(), 35),
              "         1       1       0       0\n");
}

// Short of memory for the rows, a run says so in one line and fails, on one
// thread or several, in any format; it never aborts. The address space is
// raised step by step from too little to start at all up to enough.
TEST(KvocountLargeInput, ShortOfMemoryEndsWithOneLine) {
    if (AddressSanitized)
        GTEST_SKIP() << "an address-space limit does not hold the sanitizer's shadow memory";
    TManyFiles tree;
    for (const char* format : {"--format=csv", "--format=report"}) {
        for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
            int short_ = 0;
            bool enough = false;
            for (uint64_t megabytes = 4; megabytes <= 256 && !enough; megabytes += 2) {
                TRunSettings limited;
                limited.AddressSpace = megabytes << 20;
                const TRun run = RunKvocount(tree.Path(), {format, jobs, "t"}, limited);
                const std::string what =
                    std::string(format) + " " + jobs + " in " + std::to_string(megabytes) + " MB";
                if (run.status == 127) continue; // too little to load the program
                enough = run.status == 0;
                if (enough) {
                    EXPECT_EQ(run.err, "") << what;
                    continue;
                }
                ++short_;
                EXPECT_EQ(run.status, 1) << what;
                EXPECT_EQ(run.err, "kvocount: Cannot allocate memory\n") << what;
            }
            EXPECT_TRUE(enough) << format << " " << jobs;
            EXPECT_GT(short_, 0) << format << " " << jobs << ": never short of memory";
        }
    }
}

// A user allowed no process beyond the run itself gets no counting thread at
// all, and the walk counts every batch itself; one allowed a few gets fewer
// threads than asked for. The output is the same.
TEST(KvocountLargeInput, FewerThreadsThanAskedFor) {
    if (AddressSanitized)
        GTEST_SKIP() << "the leak checker cannot start its own thread within a process limit";
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    OpenToEveryone(dir.Path());
    std::filesystem::create_directory(dir / "t");
    ::chmod((dir / "t").c_str(), 0755);
    std::string expected = "path,language,executable,comment,other,total\n";
    for (int i = 0; i < 40; ++i) {
        const std::string name = "t/f" + std::to_string(100 + i) + ".c";
        dir.Write(name, std::string(static_cast<std::size_t>(i), 'x') + "\n// c\n");
        expected += name + ",cpp," + (i > 0 ? "1" : "0") + ",1,0," + (i > 0 ? "2" : "1") + "\n";
    }
    // 1: no thread at all; 3: two of the eight asked for.
    for (uint64_t processes : {1, 3}) {
        TRunSettings limited;
        limited.Unprivileged = true;
        limited.Processes = processes;
        const TRun run = RunKvocount(dir.Path(), {"--format=csv", "--jobs=8", "t"}, limited);
        EXPECT_EQ(run.out, expected) << processes;
        EXPECT_EQ(run.err, "") << processes;
        EXPECT_EQ(run.status, 0) << processes;
    }
}

} // namespace
