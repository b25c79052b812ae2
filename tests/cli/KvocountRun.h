#pragma once

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

// Running kvocount as a user does, with its output and exit status caught.

struct TRun {
    int status = -1; // exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
    long peakKilobytes = 0; // the most memory the run held at once
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// How a run is started besides its directory and arguments.
struct TRunSettings {
    std::string StdoutTo; // standard output goes here when given
    std::string Program = KVOCOUNT_PATH;
    bool Unprivileged = false; // as a user without rights (tests/common/Unprivileged.h)
    uint64_t AddressSpace = 0; // the run's RLIMIT_AS in bytes; 0 for none
    uint64_t Processes = 0;    // the run's RLIMIT_NPROC (threads count); 0 for none
    bool StdoutClosed = false; // the run starts with standard output closed
};

// kvocount started in dir with args; a run that hangs is killed after 20 s.
class TStartedRun {
public:
    TStartedRun(const std::string& dir, const std::vector<std::string>& args,
                const TRunSettings& settings = {}) {
        const std::string outPath = capture_.Path() + "/out", errPath = capture_.Path() + "/err";
        pid_ = ::fork();
        if (pid_ != 0) return;
        const std::string& outTo = settings.StdoutTo.empty() ? outPath : settings.StdoutTo;
        const int out = ::open(outTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) ::_exit(127);
        if (settings.Unprivileged && !BecomeUnprivileged()) ::_exit(126);
        if (settings.Processes != 0) {
            const rlimit limit{settings.Processes, settings.Processes};
            if (::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(125);
        }
        if (settings.AddressSpace != 0) {
            const rlimit limit{settings.AddressSpace, settings.AddressSpace};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(125);
        }
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (settings.StdoutClosed) ::close(1);
        std::vector<char*> argv{const_cast<char*>(settings.Program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::alarm(20);
        ::execv(settings.Program.c_str(), argv.data());
        ::_exit(127);
    }
    TStartedRun(const TStartedRun&) = delete;
    TStartedRun& operator=(const TStartedRun&) = delete;

    pid_t Pid() const { return pid_; }

    // Waits for the end of the run.
    TRun Wait() {
        TRun run;
        int wstatus = 0;
        rusage usage{};
        ::wait4(pid_, &wstatus, 0, &usage);
        if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
        run.peakKilobytes = usage.ru_maxrss;
        run.out = ReadAll(capture_.Path() + "/out");
        run.err = ReadAll(capture_.Path() + "/err");
        return run;
    }

private:
    TTempDir capture_;
    pid_t pid_;
};

// Runs kvocount (or the copy at program) in dir with args; a run that hangs
// is killed after 20 s. Standard output goes to stdoutTo when one is given.
inline TRun RunKvocount(const std::string& dir, const std::vector<std::string>& args,
                        const std::string& stdoutTo = {},
                        const std::string& program = KVOCOUNT_PATH) {
    return TStartedRun(dir, args, {stdoutTo, program}).Wait();
}

inline TRun RunKvocount(const std::string& dir, const std::vector<std::string>& args,
                        const TRunSettings& settings) {
    return TStartedRun(dir, args, settings).Wait();
}

// A Unix socket bound at path, left there when the function returns.
inline void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}
