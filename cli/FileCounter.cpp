#include "cli/FileCounter.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "count/SourceFile.h"
#include "count/TextCounter.h"

namespace {

// Reads into a page-aligned buffer are markedly cheaper for the kernel than
// into one that straddles pages.
constexpr std::size_t PageSize = 4096;
constexpr std::size_t ReadBlockSize = 256 * 1024;

std::string ErrnoReason(int error) {
    return std::generic_category().message(error);
}

} // namespace

void TFileCounter::TFree::operator()(char* p) const {
    std::free(p);
}

TFileCounter::TFileCounter(const TCountOptions& options)
    : options_(options), buffer_(static_cast<char*>(std::aligned_alloc(PageSize, ReadBlockSize))) {
    if (!buffer_) throw std::bad_alloc();
}

TFileCounter::~TFileCounter() = default;

TCountedFile TFileCounter::Count(const std::string& path, int16_t code, const TOpened& opened) {
    TCountedFile result;
    // O_NONBLOCK: a FIFO swapped in for the file since the walk saw it cannot
    // make the open wait; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.Error = ErrnoReason(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.Error = ErrnoReason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.Error = std::string(NotRegularFileReason);
    } else {
        result.Id = TFileId{st.st_dev, st.st_ino};
        TTextCounter counter(code, options_);
        const uint64_t size = static_cast<uint64_t>(st.st_size);
        if (opened) opened(size);
        while (true) {
            const ssize_t n = ::read(fd, buffer_.get(), ReadBlockSize);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.Error = ErrnoReason(errno);
                break;
            }
            if (n == 0) break;
            result.Bytes += static_cast<uint64_t>(n);
            if (!counter.Feed(std::string_view(buffer_.get(), static_cast<std::size_t>(n)))) break;
            // The size fstat gave saves the read that would only find the end;
            // files that claim no size (as in /proc) are read to their end.
            if (size > 0 && result.Bytes >= size) break;
        }
        if (!result.Error) result.Counts = counter.Finish();
    }
    ::close(fd);
    return result;
}
