/*
 * Runs the real kvocount on a large file and looks at what it writes to standard error while it
 * counts. RunHeldStill forks the program with standard error on a pseudo-terminal or a file, waits
 * until /proc shows the input open, and then stops and continues the process so that the run is
 * long enough for progress to appear. It returns the exit status and the captured text, which the
 * tests compare with what a terminal, a file or --no-progress should give.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/common/TempDir.h"

namespace {

// A C file big enough that counting it takes a while on any machine.
std::string WriteBigFile(const TTempDir& dir) {
    const std::string path = dir / "big.c";
    std::string block;
    for (int i = 0; i < 4096; ++i)
        block += "int x; /* c */\n";
    std::ofstream out(path, std::ios::binary);
    // The block is 4096 lines of 15 bytes, or 61440 bytes; 1100 of them make about 67.6 MB.
    for (int i = 0; i < 1100; ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

// Whether process pid has the file at path open.
bool HasOpen(pid_t pid, const std::string& path) {
    std::error_code ec;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    // The links in /proc hold absolute, resolved paths, so path must have that form to match. If
    // the directory cannot be opened, the error code leaves the range empty and the answer is
    // false.
    for (const auto& fd : std::filesystem::directory_iterator(fds, ec)) {
        if (std::filesystem::read_symlink(fd.path(), ec) == path) return true;
    }
    return false;
}

struct TProgressRun {
    // Stays -1 unless the program exits by itself; death by a signal leaves it so.
    int status = -1;
    std::string err; // what reached standard error
};

// Counts file with standard error on a terminal (a pseudo-terminal) or on a
// file. The run is held still for 0.7 s once it has begun reading the file,
// so it lasts past the half second after which progress shows.
TProgressRun RunHeldStill(const std::string& file, bool terminal,
                          const std::vector<std::string>& options) {
    TTempDir capture;
    const std::string errPath = capture / "err";
    int master = -1;
    std::string slave;
    if (terminal) {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        slave = ::ptsname(master);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        // The slave side is opened in the child alone. The parent keeps just the master, so the
        // terminal counts as closed once the program ends.
        const int err = terminal ? ::open(slave.c_str(), O_RDWR)
                                 : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open("/dev/null", O_WRONLY);
        if (err < 0 || out < 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::unsetenv("CI");
        // The list needs a closing null for execv. The alarm set before execv outlives it and ends
        // a hung program after 20 s.
        std::vector<char*> argv{const_cast<char*>(KVOCOUNT_PATH)};
        for (const std::string& o : options)
            argv.push_back(const_cast<char*>(o.c_str()));
        argv.push_back(const_cast<char*>(file.c_str()));
        argv.push_back(nullptr);
        ::alarm(20);
        ::execv(KVOCOUNT_PATH, argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int wstatus = 0;
    bool exited = false;
    while (!HasOpen(pid, file) && std::chrono::steady_clock::now() < deadline) {
        // This call also reaps the child. The exited flag must therefore keep the signals and the
        // later waitpid away from a pid that is no longer ours.
        if (::waitpid(pid, &wstatus, WNOHANG) == pid) {
            exited = true;
            break;
        }
    }
    EXPECT_FALSE(exited) << "the count ended before it could be held";
    if (!exited) {
        ::kill(pid, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ::kill(pid, SIGCONT);
    }
    TProgressRun run;
    if (terminal) {
        // Read the terminal until the program has closed it.
        char buffer[4096];
        // Reading comes before the final waitpid, since a program writing to a full terminal
        // buffer would block and never exit. Once the slave side is closed, read fails on Linux
        // and the loop ends; ten silent seconds end it too.
        while (true) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) break;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            run.err.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(master);
    }
    if (!exited) ::waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    // The file is read after the wait, when the program can add nothing more to it.
    if (!terminal) {
        std::ifstream in(errPath, std::ios::binary);
        run.err.assign(std::istreambuf_iterator<char>(in), {});
    }
    return run;
}

TEST(KvocountProgress, ShownOnATerminalAndErasedAtTheEnd) {
    TTempDir dir;
    const std::string file = WriteBigFile(dir);
    const TProgressRun run = RunHeldStill(file, true, {"--jobs=1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find(" files, "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" MB/s"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("\r\x1b[K")) << run.err;
    // Progress rewrites one line with carriage returns, so a line feed would leave traces on the
    // screen.
    EXPECT_EQ(run.err.find('\n'), std::string::npos) << "one line only";
}

TEST(KvocountProgress, NeverInAFileNorWhenTurnedOff) {
    TTempDir dir;
    const std::string file = WriteBigFile(dir);
    const TProgressRun toFile = RunHeldStill(file, false, {"--jobs=1"});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.err, "");
    const TProgressRun off = RunHeldStill(file, true, {"--jobs=1", "--no-progress"});
    EXPECT_EQ(off.status, 0);
    EXPECT_EQ(off.err, "");
}

} // namespace
