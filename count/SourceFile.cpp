#include "count/SourceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Large enough that system calls cost nothing next to the classifiers.
constexpr std::size_t ReadBlockSize = 256 * 1024;

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> CheckRegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ErrnoReason(errno);
    if (!S_ISREG(st.st_mode)) return std::string(NotRegularFileReason);
    return std::nullopt;
}

std::optional<std::string> ReadFileBlocks(const std::string& path,
                                          const std::function<bool(std::string_view)>& consume) {
    // The status check keeps special files from being opened at all; the
    // check after opening catches a file swapped in between. O_NONBLOCK makes
    // sure even that open cannot wait for a FIFO writer.
    if (auto reason = CheckRegularFile(path)) return reason;
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) return ErrnoReason(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return ErrnoReason(errno);
    if (!S_ISREG(st.st_mode)) return std::string(NotRegularFileReason);

    auto buffer = std::make_unique_for_overwrite<char[]>(ReadBlockSize);
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer.get(), ReadBlockSize);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrnoReason(errno);
        }
        if (n == 0) return std::nullopt;
        if (!consume(std::string_view(buffer.get(), static_cast<std::size_t>(n))))
            return std::nullopt;
    }
}
