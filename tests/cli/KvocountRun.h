#pragma once

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/common/TempDir.h"

// Running kvocount as a user does, with its output and exit status caught.

struct TRun {
    int status = -1; // exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs kvocount (or the copy at program) in dir with args; a run that hangs
// is killed after 20 s. Standard output goes to stdoutTo when one is given.
inline TRun RunKvocount(const std::string& dir, const std::vector<std::string>& args,
                        const std::string& stdoutTo = {},
                        const std::string& program = KVOCOUNT_PATH) {
    TTempDir capture;
    const std::string outPath = capture.Path() + "/out", errPath = capture.Path() + "/err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string& outTo = stdoutTo.empty() ? outPath : stdoutTo;
        const int out = ::open(outTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::alarm(20);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    TRun run;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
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
