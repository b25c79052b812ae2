#include "platform/system/FileText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileText ReadFileText(const std::string& path) {
    TFileText result;
    // Non-blocking, so that a FIFO in the file's place cannot hang the open.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.State = errno == ENOENT ? TFileText::Missing : TFileText::Failed;
        return result;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return result;
    }
    // One byte more than the size, so that a file that has not grown meets its
    // end without the buffer growing.
    result.Bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == result.Bytes.size()) result.Bytes.resize(got + 4096);
        ssize_t n = read(fd, result.Bytes.data() + got, result.Bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            result.Bytes.clear();
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    result.Bytes.resize(got);
    result.State = TFileText::Read;
    return result;
}
