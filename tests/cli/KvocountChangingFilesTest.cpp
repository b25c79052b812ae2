#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A Pascal file of a code line, a comment line, a line of about size NUL
// bytes (a hole of the file, quick to read) and a last code line: 3
// executable, 1 comment. Large enough that its count lasts a while.
constexpr uint64_t BigSize = 1ull << 30;

void WriteBig(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "begin\n{ c }\n";
    out.seekp(static_cast<std::streamoff>(BigSize));
    out << "\nend.\n";
}

// Whether the process pid holds path open.
bool HoldsOpen(pid_t pid, const std::string& path) {
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        char target[4096];
        const std::string link = fdDir + "/" + e->d_name;
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == path) found = true;
    }
    ::closedir(dir);
    return found;
}

// Stops the run while it counts path: true once it is stopped with the file
// open, so that nothing after path has been opened yet.
bool StopWhileCounting(const TStartedRun& run, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (HoldsOpen(run.Pid(), path)) {
            ::kill(run.Pid(), SIGSTOP);
            int status = 0;
            ::waitpid(run.Pid(), &status, WUNTRACED);
            if (HoldsOpen(run.Pid(), path)) return true;
            ::kill(run.Pid(), SIGCONT);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

struct TChange {
    const char* What;
    std::string Name;
    void (*Change)(const std::string& path);
    std::string Row; // its CSV row after the change
    std::string Err;
};

// The files of t/ are listed, and big.pas, named first, is counted on the one
// thread before any of them (files are counted before the walk goes deeper);
// each is changed then, before it is opened, and t/sub before the walk goes
// into it.
TEST(KvocountChangingFiles, FilesChangedBetweenListingAndCount) {
    const TChange changes[] = {
        {"unchanged", "t/a.c", [](const std::string&) {}, "t/a.c,cpp,1,0,0,1\n", ""},
        {"removed", "t/gone.c", [](const std::string& p) { fs::remove(p); },
         "t/gone.c,cpp,0,0,0,0\n", "kvocount: t/gone.c: No such file or directory\n"},
        {"replaced by a directory", "t/dir.c",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "t/dir.c,cpp,0,0,0,0\n", "kvocount: t/dir.c: not a regular file\n"},
        {"replaced by a FIFO", "t/fifo.c",
         [](const std::string& p) {
             fs::remove(p);
             ::mkfifo(p.c_str(), 0600);
         },
         "t/fifo.c,cpp,0,0,0,0\n", "kvocount: t/fifo.c: not a regular file\n"},
        {"grown", "t/grown.c",
         [](const std::string& p) { std::ofstream(p, std::ios::app) << "y;\n// c\n"; },
         "t/grown.c,cpp,2,1,0,3\n", ""},
        // What is read is what was listed: a directory swapped for a link out
        // of the tree is not followed but named.
        {"its directory swapped for a link out of the tree", "t/sub/f.c",
         [](const std::string& p) {
             const fs::path sub = fs::path(p).parent_path();
             fs::rename(sub, sub.string() + ".old");
             fs::create_directory_symlink("../o", sub);
         },
         "", "kvocount: t/sub: Not a directory\n"},
    };
    TTempDir dir;
    fs::create_directories(dir / "t/sub");
    fs::create_directory(dir / "o");
    dir.Write("o/f.c", "out;\nside;\n");
    WriteBig(dir / "big.pas");
    for (const TChange& c : changes)
        dir.Write(c.Name, "x;\n");
    TStartedRun run(dir.Path(), {"--format=csv", "--jobs=1", "--no-ignore", "big.pas", "t"});
    const bool stopped = StopWhileCounting(run, dir / "big.pas");
    for (const TChange& c : changes)
        c.Change(dir / c.Name);
    ::kill(run.Pid(), SIGCONT);
    const TRun done = run.Wait();
    ASSERT_TRUE(stopped) << "the count of big.pas was not caught";
    std::string rows = "path,language,executable,comment,other,total\nbig.pas,pascal,3,1,0,4\n";
    std::string err;
    for (const std::string name :
         {"t/a.c", "t/dir.c", "t/fifo.c", "t/gone.c", "t/grown.c", "t/sub/f.c"}) {
        for (const TChange& c : changes) {
            if (c.Name != name) continue;
            rows += c.Row;
            err += c.Err;
        }
    }
    EXPECT_EQ(done.out, rows);
    EXPECT_EQ(done.err, err);
    EXPECT_EQ(done.status, 1);
}

// While a directory and a link out of the tree change places again and again,
// each run counts what lies in the tree, or names what changed: never a file
// outside.
TEST(KvocountChangingFiles, DirectorySwappedForALinkIsNeverEntered) {
    TTempDir dir;
    fs::create_directories(dir / "t/d");
    fs::create_directory(dir / "o");
    dir.Write("t/d/f.c", "x;\n");
    dir.Write("o/f.c", "out;\nside;\n");
    dir.Write("o/out.c", "out;\n");
    fs::create_directory_symlink("../o", dir / "t/x");
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        const std::string d = dir / "t/d", x = dir / "t/x";
        while (true)
            ::renameat2(AT_FDCWD, d.c_str(), AT_FDCWD, x.c_str(), RENAME_EXCHANGE);
    }
    int outside = 0;
    for (int i = 0; i < 100 && outside == 0; ++i) {
        const TRun run = RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", "t"});
        std::istringstream rows(run.out);
        std::string row;
        std::getline(rows, row);
        while (std::getline(rows, row)) {
            if (row != "t/d/f.c,cpp,1,0,0,1" && row != "t/x/f.c,cpp,1,0,0,1") {
                ADD_FAILURE() << row;
                ++outside;
            }
        }
        std::istringstream errors(run.err);
        while (std::getline(errors, row)) {
            if (!row.starts_with("kvocount: t/d: ") && !row.starts_with("kvocount: t/x: ")) {
                ADD_FAILURE() << row;
                ++outside;
            }
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
}

// A file that grows while counted counts as it was when opened, and the run
// ends while a writer goes on appending; one cut short counts what is left.
TEST(KvocountChangingFiles, FileGrowingOrShrinkingWhileCounted) {
    TTempDir dir;
    const std::string path = dir / "big.pas";
    for (int jobs : {1, 4}) {
        WriteBig(path);
        TStartedRun growing(dir.Path(),
                            {"--format=csv", "--jobs=" + std::to_string(jobs), "big.pas"});
        const bool stopped = StopWhileCounting(growing, path);
        std::atomic<bool> done{false};
        {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << std::string(1 << 20, '\n') << "{ more }\n";
        }
        std::thread writer([&] {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            const std::string block = std::string(1 << 16, ' ') + "more;\n";
            // Counted, any of these lines would show; a pause keeps the disk free.
            for (uint64_t written = 0; !done && written < (256ull << 20); written += block.size()) {
                out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        ::kill(growing.Pid(), SIGCONT);
        const TRun grown = growing.Wait();
        done = true;
        writer.join();
        EXPECT_TRUE(stopped) << "jobs " << jobs;
        EXPECT_EQ(grown.out, "path,language,executable,comment,other,total\n"
                             "big.pas,pascal,3,1,0,4\n")
            << "jobs " << jobs;
        EXPECT_EQ(grown.status, 0);

        WriteBig(path);
        TStartedRun shrinking(dir.Path(),
                              {"--format=csv", "--jobs=" + std::to_string(jobs), "big.pas"});
        const bool caught = StopWhileCounting(shrinking, path);
        ASSERT_EQ(::truncate(path.c_str(), BigSize / 2), 0);
        ::kill(shrinking.Pid(), SIGCONT);
        const TRun shrunk = shrinking.Wait();
        EXPECT_TRUE(caught) << "jobs " << jobs;
        EXPECT_EQ(shrunk.out, "path,language,executable,comment,other,total\n"
                              "big.pas,pascal,2,1,0,3\n")
            << "jobs " << jobs;
        EXPECT_EQ(shrunk.err, "");
        EXPECT_EQ(shrunk.status, 0);
    }
}

} // namespace
