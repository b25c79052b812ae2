#include "base/SourceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <variant>

#include "base/LanguageCode.h"
#include "count/LineCount.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TempDir.h"
#include "tests/count/MemoryLimit.h"

namespace {

constexpr uint64_t MappedBytes = TSourceFile::MappedFileBytes;

const std::string CodeLine = "x = 1;\n";

std::string CodeLines(uint64_t lines) {
    std::string text;
    text.reserve(lines * CodeLine.size());
    for (uint64_t i = 0; i < lines; ++i)
        text += CodeLine;
    return text;
}

// Whether this process has path mapped.
bool Mapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0)
            return true;
    }
    return false;
}

// The kilobytes of path this process holds mapped, in memory.
long MappedKilobytes(const std::string& path) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    long kilobytes = 0;
    bool inPath = false;
    while (std::getline(smaps, line)) {
        if (line.find(" /") != std::string::npos || line.find('-') < line.find(' '))
            inPath = line.size() >= path.size() &&
                     line.compare(line.size() - path.size(), path.size(), path) == 0;
        if (inPath && line.rfind("Rss:", 0) == 0) kilobytes += std::stol(line.substr(4));
    }
    return kilobytes;
}

TSourceFile OpenOrFail(const std::string& path) {
    auto opened = TSourceFile::Open(path);
    EXPECT_TRUE(std::holds_alternative<TSourceFile>(opened)) << path;
    return std::move(std::get<TSourceFile>(opened));
}

// A large file is read through a mapping, held while the file is open; a
// small one is read as before, never mapped.
TEST(MappedFile, OnlyLargeFilesAreMappedAndOnlyWhileOpen) {
    TTempDir dir;
    const std::string large = dir.Write("large.c", CodeLines(MappedBytes / CodeLine.size() + 1));
    const std::string small =
        dir.Write("small.c", CodeLines((MappedBytes - 4096) / CodeLine.size()));
    for (const auto& [name, mapped] : {std::pair{large, true}, std::pair{small, false}}) {
        const std::string& path = name;
        {
            const TSourceFile file = OpenOrFail(path);
            bool mappedWhileRead = false;
            std::string got;
            EXPECT_FALSE(file.ReadAll([&](std::string_view block) {
                mappedWhileRead = mappedWhileRead || Mapped(path);
                got += block;
                return true;
            }));
            EXPECT_EQ(mappedWhileRead, mapped) << path;
            std::ifstream in(path, std::ios::binary);
            std::ostringstream want;
            want << in.rdbuf();
            EXPECT_EQ(got, want.str()) << path;
        }
        EXPECT_FALSE(Mapped(path)) << path;
    }
}

// A large file that cannot be mapped (here, for want of address space) is
// read as a small one is, and counts the same.
TEST(MappedFile, FileThatCannotBeMappedIsReadAsBefore) {
    if (AddressSanitized) GTEST_SKIP() << "the sanitizer's memory lies outside the limit";
    TTempDir dir;
    constexpr uint64_t Lines = 3 * MappedBytes / 2 / 7;
    const std::string path = dir.Write("large.c", CodeLines(Lines));
    EXPECT_EQ(CountWithinMemory(path, lcCpp, {}, MappedBytes / 2),
              (TLineCounts{static_cast<int64_t>(Lines), 0, 0}));
}

// A large file read through on one thread keeps only its last stretch
// mapped, not all it has read.
TEST(MappedFile, AFileReadOnOneThreadKeepsLittleOfItMapped) {
    TTempDir dir;
    const std::string path = dir.Write("long.c", CodeLines(8 * MappedBytes / CodeLine.size()));
    const TSourceFile file = OpenOrFail(path);
    long most = 0;
    uint64_t read = 0;
    EXPECT_FALSE(file.ReadAll([&](std::string_view block) {
        read += block.size();
        if (read % (4 << 20) < block.size()) most = std::max(most, MappedKilobytes(path));
        return true;
    }));
    EXPECT_GT(most, 0);
    EXPECT_LT(most, static_cast<long>(3 * MappedBytes / 1024));
}

// A file cut short after it was opened, at a line's end in each of its
// places a mapped read tells apart (a later block, the next page, the last
// page), counts exactly what is left: never the zeros that stand for the
// cut-off bytes of a page.
TEST(MappedFile, FileCutBeforeItsBytesAreReachedCountsWhatIsLeft) {
    TTempDir dir;
    constexpr uint64_t Lines = MappedBytes / 7 + 1000;
    const std::string text = CodeLines(Lines);
    const std::string path = dir / "cut.c";
    for (const uint64_t size :
         {Lines * 7 - 7, Lines * 7 - 7 * 600, Lines * 7 / 2, uint64_t{7 * 9362},
          uint64_t{7 * 9363 + 3}, uint64_t{7}, uint64_t{0}}) {
        for (int threads : {1, 4}) {
            dir.Write("cut.c", text);
            const TSourceFile file = OpenOrFail(path);
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
            const TFileCount result = CountSourceFile(file, lcCpp, {}, threads);
            EXPECT_FALSE(result.Error);
            EXPECT_EQ(result.Counts, CountText(text.substr(0, size), lcCpp, {}))
                << "size " << size << " threads " << threads;
        }
    }
}

// The file cut to nothing while the bytes of a block are being looked at:
// no crash, no error, they read as they were or as zeros, and nothing is
// read after that block; cut further on, the blocks after the cut stop
// short where the file now ends.
TEST(MappedFile, FileCutWhileABlockIsReadGivesNoMoreThanItHad) {
    TTempDir dir;
    const std::string text = CodeLines(2 * MappedBytes / CodeLine.size());
    const std::string path = dir / "cut.c";
    for (const uint64_t size : {uint64_t{0}, uint64_t{100000}, uint64_t{3 << 20}}) {
        dir.Write("cut.c", text);
        const TSourceFile file = OpenOrFail(path);
        std::string got;
        bool cut = false;
        std::size_t lineFeedsAfterCut = 0;
        const auto error = file.ReadAll([&](std::string_view block) {
            if (!cut) {
                cut = true;
                EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
            }
            // Every byte of the block is looked at after the cut.
            std::string copy(block.begin(), block.end());
            if (got.size() >= size)
                lineFeedsAfterCut +=
                    static_cast<std::size_t>(std::count(copy.begin(), copy.end(), '\n'));
            got += copy;
            return true;
        });
        EXPECT_FALSE(error) << "size " << size;
        EXPECT_EQ(lineFeedsAfterCut, 0u) << "size " << size;
        if (size == 0) {
            // The block being read when the file was cut: its bytes, or zeros.
            EXPECT_LE(got.size(), 64u << 10);
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_TRUE(got[i] == text[i] || got[i] == '\0') << "at " << i;
        } else {
            EXPECT_EQ(got, text.substr(0, size)) << "size " << size;
        }
    }
}

// Cut while it is counted, at any moment, to any length, on one thread or
// several: never a crash or an error, and no more lines than it had.
TEST(MappedFile, FileCutWhileCountedCountsAtMostItsLines) {
    TTempDir dir;
    constexpr uint64_t Lines = MappedBytes * 3 / 2 / 7;
    const std::string text = CodeLines(Lines);
    const std::string path = dir / "cut.c";
    for (int round = 0; round < 24; ++round) {
        const int threads = round % 2 ? 4 : 1;
        dir.Write("cut.c", text);
        const TSourceFile file = OpenOrFail(path);
        const auto delay = std::chrono::microseconds(round * 400);
        const off_t size =
            static_cast<off_t>(round % 3 == 0 ? 0 : text.size() / (round % 5 + 2) + round);
        std::thread cutter([&] {
            std::this_thread::sleep_for(delay);
            ::truncate(path.c_str(), size);
        });
        const TFileCount result = CountSourceFile(file, lcCpp, {}, threads);
        cutter.join();
        EXPECT_FALSE(result.Error) << "round " << round;
        EXPECT_LE(result.Counts.Executable, Lines) << "round " << round;
        EXPECT_EQ(result.Counts.Comment + result.Counts.Other, 0) << "round " << round;
    }
}

// A file replaced by another under its name while it is counted counts as
// the file that was opened.
TEST(MappedFile, FileReplacedWhileCountedCountsAsOpened) {
    TTempDir dir;
    constexpr uint64_t Lines = MappedBytes / 7 + 1;
    const std::string text = CodeLines(Lines);
    const std::string path = dir / "replaced.c";
    const std::string other = dir / "other.c";
    for (int threads : {1, 4}) {
        dir.Write("replaced.c", text);
        const TSourceFile file = OpenOrFail(path);
        std::atomic<bool> done{false};
        std::thread replacer([&] {
            for (int i = 0; !done && i < 1000; ++i) {
                dir.Write("other.c", "// " + std::to_string(i) + "\n");
                std::rename(other.c_str(), path.c_str());
            }
        });
        const TFileCount result = CountSourceFile(file, lcCpp, {}, threads);
        done = true;
        replacer.join();
        EXPECT_FALSE(result.Error);
        EXPECT_EQ(result.Counts, (TLineCounts{static_cast<int64_t>(Lines), 0, 0}))
            << "threads " << threads;
    }
}

// A bus error that is none of a mapped read's still ends the process.
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProcess) {
    TTempDir dir;
    const std::string path = dir.Write("large.c", CodeLines(MappedBytes / CodeLine.size() + 1));
    const TSourceFile file = OpenOrFail(path);
    EXPECT_FALSE(file.ReadAll([](std::string_view) { return false; }));
    EXPECT_DEATH(
        {
            const int fd = ::open(path.c_str(), O_RDWR);
            auto* bytes =
                static_cast<volatile char*>(::mmap(nullptr, 1 << 20, PROT_READ, MAP_SHARED, fd, 0));
            static_cast<void>(::ftruncate(fd, 0));
            std::fprintf(stderr, "%d\n", bytes[8192]);
        },
        "");
}

} // namespace
