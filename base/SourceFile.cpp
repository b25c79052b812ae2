#include "base/SourceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "base/MappedFile.h"

namespace {

// Large enough that system calls cost nothing next to the classifiers, small
// enough to stay in the processor's nearest caches and to come from the
// thread's heap rather than a mapping of its own: with many threads reading
// at once, a quarter of a megabyte counted a large file markedly slower.
constexpr std::size_t ReadBlockSize = 64 * 1024;
// The kernel copies into a page-aligned buffer markedly faster than into one
// that straddles pages.
constexpr std::size_t PageSize = 4096;

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

struct TFree {
    void operator()(char* p) const { std::free(p); }
};
using TBuffer = std::unique_ptr<char, TFree>;

TBuffer NewBuffer() {
    TBuffer buffer(static_cast<char*>(std::aligned_alloc(PageSize, ReadBlockSize)));
    if (!buffer) throw std::bad_alloc();
    return buffer;
}

// Each thread reads every file into the same buffer, allocated on its first
// read; a read started from inside another one's consumer gets its own.
struct TThreadBuffer {
    TBuffer Data;
    bool Busy = false;
};
thread_local TThreadBuffer threadBuffer;

class TBufferLease {
public:
    TBufferLease() {
        if (threadBuffer.Busy) {
            own_ = NewBuffer();
            data_ = own_.get();
            return;
        }
        if (!threadBuffer.Data) threadBuffer.Data = NewBuffer();
        threadBuffer.Busy = true;
        data_ = threadBuffer.Data.get();
    }
    ~TBufferLease() {
        if (!own_) threadBuffer.Busy = false;
    }
    TBufferLease(const TBufferLease&) = delete;
    TBufferLease& operator=(const TBufferLease&) = delete;
    char* Get() const { return data_; }

private:
    TBuffer own_;
    char* data_;
};

} // namespace

std::variant<TSourceFile, std::string> TSourceFile::Open(const std::string& path) {
    return OpenAt(AT_FDCWD, path.c_str(), true);
}

std::variant<TSourceFile, std::string> TSourceFile::OpenAt(int dirFd, const char* name,
                                                           bool followLink) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the one
    // status check on the open file then refuses everything but a regular
    // file before a byte is read.
    const int fd = ::openat(
        dirFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // A socket cannot be opened at all, nor a link without following it;
        // neither is a regular file.
        const int error = errno;
        struct stat st {};
        if (::fstatat(dirFd, name, &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(st.st_mode))
            return std::string(NotRegularFileReason);
        return ErrnoReason(error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return ErrnoReason(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::string(NotRegularFileReason);
    }
    return TSourceFile(fd, static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_dev),
                       static_cast<uint64_t>(st.st_ino));
}

TSourceFile::TSourceFile(int fd, uint64_t size, uint64_t device, uint64_t inode)
    : fd_(fd), size_(size), device_(device), inode_(inode),
      mapped_(size >= MappedFileBytes ? TMappedFile::Map(fd, size) : nullptr) {}

TSourceFile::TSourceFile(TSourceFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), device_(other.device_), inode_(other.inode_),
      mapped_(std::move(other.mapped_)) {
    other.fd_ = -1;
}

TSourceFile& TSourceFile::operator=(TSourceFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        device_ = other.device_;
        inode_ = other.inode_;
        mapped_ = std::move(other.mapped_);
        other.fd_ = -1;
    }
    return *this;
}

TSourceFile::~TSourceFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> TSourceFile::Read(uint64_t from, uint64_t to,
                                             const TBlockConsumer& consume) const {
    // A file that claims no size (as the kernel's own files do) is read to
    // its end: its text is there all the same.
    const bool toEnd = size_ == 0;
    if (!toEnd) to = std::min(to, size_);
    if (mapped_) {
        const std::optional<uint64_t> rest = mapped_->Read(from, to, consume);
        if (!rest) return std::nullopt;
        from = *rest;
    }
    const TBufferLease buffer;
    // Reads start on a page boundary of the file, the bytes before from
    // skipped: the kernel's copy to a buffer a few bytes ahead of its pages'
    // offsets runs several times slower (the two alias in the caches).
    uint64_t at = from / PageSize * PageSize;
    std::size_t skip = static_cast<std::size_t>(from - at);
    while (toEnd || at < to) {
        const std::size_t want =
            toEnd ? ReadBlockSize
                  : static_cast<std::size_t>(std::min<uint64_t>(ReadBlockSize, to - at));
        const ssize_t n = ::pread(fd_, buffer.Get(), want, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrnoReason(errno);
        }
        if (n == 0) break; // the file shrank: what is left of it is all there is
        at += static_cast<uint64_t>(n);
        if (static_cast<std::size_t>(n) <= skip) {
            skip -= static_cast<std::size_t>(n);
            continue;
        }
        const std::string_view block(buffer.Get() + skip, static_cast<std::size_t>(n) - skip);
        skip = 0;
        if (!consume(block)) break;
    }
    return std::nullopt;
}

std::string ReasonOf(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return ErrnoReason(ENOMEM);
    return failure.what();
}

std::optional<std::string> CheckRegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return ErrnoReason(errno);
    if (!S_ISREG(st.st_mode)) return std::string(NotRegularFileReason);
    return std::nullopt;
}

std::optional<std::string> ReadFileBlocks(const std::string& path, const TBlockConsumer& consume) {
    auto opened = TSourceFile::Open(path);
    if (auto* reason = std::get_if<std::string>(&opened)) return std::move(*reason);
    return std::get<TSourceFile>(opened).ReadAll(consume);
}
