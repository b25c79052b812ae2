#include "viewer/SourceFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CtrlZ = 26;

class TFileHandle {
public:
    explicit TFileHandle(int fd) : fd(fd) {}
    ~TFileHandle() {
        if (fd >= 0) ::close(fd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

} // namespace

std::optional<TSourceText> ReadSourceFile(const std::string& fileName, std::size_t maxBytes) {
    // O_NONBLOCK so that a FIFO put in the file's place cannot hang the open.
    TFileHandle file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return std::nullopt;
    struct stat info;
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    TSourceText text;
    text.bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes));
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break; // a read error ends the text like the end of the file
        for (ssize_t k = 0; k < got; ++k) {
            char c = chunk[k];
            if (c == CtrlZ) return text;
            if (c == '\r') continue;
            if (text.bytes.size() == maxBytes) {
                text.more = true;
                return text;
            }
            text.bytes.push_back(c);
        }
    }
    return text;
}
