#pragma once

#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Tests of what a user without a right sees. The superuser reads everything,
// so when the tests run as root the check is made in a child process that has
// become the user nobody; an ordinary user already lacks the rights.

constexpr uid_t NobodyId = 65534;

// In a forked child: gives up the superuser's rights for good. True when the
// process now runs without them.
inline bool BecomeUnprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0 &&
           ::geteuid() == NobodyId;
}

// Lets nobody pass through a test's directory (made for its owner only) and
// read what it may.
inline void OpenToEveryone(const std::string& dir) {
    ::chmod(dir.c_str(), 0755);
}

// What work returns, run in a child process without rights; nothing when the
// child could not give them up (or failed).
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!BecomeUnprivileged()) ::_exit(1);
        const std::string out = work();
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(pipeFds[1], out.data() + done, out.size() - done);
            if (n <= 0) ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Why a test of missing rights cannot run here, or nothing when it can.
inline std::optional<std::string> UnprivilegedUnavailable() {
    if (RunUnprivileged([] { return std::string("ok"); }) == "ok") return std::nullopt;
    return "running as root, and a child process cannot become the user nobody (uid 65534)";
}
