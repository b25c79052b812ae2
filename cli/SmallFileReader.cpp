#include "cli/SmallFileReader.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <liburing.h>

namespace {

// Each file's three steps, told apart in what comes back.
enum Step : uint64_t { Open, ReadAll, Close, Steps };

// Room for a group's steps.
constexpr unsigned RingEntries = 32;
static_assert(RingEntries >= TSmallFileReader::GroupFiles * Steps);

constexpr std::size_t PageSize = 4096;

} // namespace

TSmallFileReader::TSmallFileReader() : buffers_(nullptr, std::free) {
    auto ring = std::make_unique<io_uring>();
    if (io_uring_queue_init(RingEntries, ring.get(), 0) != 0) return;
    // The files are opened into the ring's own table, one place per file of
    // a group.
    if (io_uring_register_files_sparse(ring.get(), GroupFiles) != 0) {
        io_uring_queue_exit(ring.get());
        return;
    }
    // Only the pages a file's bytes reach are ever touched.
    buffers_.reset(static_cast<char*>(std::aligned_alloc(PageSize, GroupFiles * BufferBytes)));
    if (!buffers_) {
        io_uring_queue_exit(ring.get());
        return;
    }
    ring_ = std::move(ring);
}

TSmallFileReader::~TSmallFileReader() {
    if (ring_) io_uring_queue_exit(ring_.get());
}

void TSmallFileReader::Read(std::span<const TFile> files) {
    read_.fill(-1);
    const std::size_t n = std::min(files.size(), GroupFiles);
    for (std::size_t i = 0; i < n; ++i) {
        // O_NONBLOCK: a FIFO put in the file's place gives nothing at once,
        // and is then refused the usual way.
        io_uring_sqe* sqe = io_uring_get_sqe(ring_.get());
        io_uring_prep_openat_direct(sqe, files[i].DirFd, files[i].Name,
                                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0,
                                    static_cast<unsigned>(i));
        sqe->flags |= IOSQE_IO_LINK;
        sqe->user_data = i * Steps + Open;
        sqe = io_uring_get_sqe(ring_.get());
        io_uring_prep_read(sqe, static_cast<int>(i), buffers_.get() + i * BufferBytes, BufferBytes,
                           0);
        // The close comes whatever the read gave.
        sqe->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        sqe->user_data = i * Steps + ReadAll;
        sqe = io_uring_get_sqe(ring_.get());
        io_uring_prep_close_direct(sqe, static_cast<unsigned>(i));
        sqe->user_data = i * Steps + Close;
    }
    const std::size_t steps = n * Steps;
    int submitted = io_uring_submit_and_wait(ring_.get(), static_cast<unsigned>(steps));
    while (submitted == -EINTR) // before anything went in
        submitted = io_uring_submit(ring_.get());
    // What went in is waited for, whatever happens: its buffers and names
    // are in use until it is done.
    std::size_t waiting = submitted > 0 ? static_cast<std::size_t>(submitted) : 0;
    bool whole = waiting == steps;
    while (waiting > 0) {
        io_uring_cqe* cqe = nullptr;
        const int error = io_uring_wait_cqe(ring_.get(), &cqe);
        if (error == -EINTR) continue;
        if (error != 0) {
            whole = false;
            break;
        }
        const uint64_t step = cqe->user_data % Steps, file = cqe->user_data / Steps;
        if (step == ReadAll && file < n) read_[file] = cqe->res;
        io_uring_cqe_seen(ring_.get(), cqe);
        --waiting;
    }
    if (!whole) {
        // A ring that failed is not trusted again: the usual way reads all.
        broken_ = true;
        read_.fill(-1);
    }
}

std::optional<std::string_view> TSmallFileReader::Text(std::size_t i) const {
    const int n = read_[i];
    if (n <= 0 || static_cast<std::size_t>(n) >= BufferBytes) return std::nullopt;
    return std::string_view(buffers_.get() + i * BufferBytes, static_cast<std::size_t>(n));
}

std::optional<std::string_view> TSmallFileReader::Start(std::size_t i) const {
    if (read_[i] != static_cast<int>(BufferBytes)) return std::nullopt;
    return std::string_view(buffers_.get() + i * BufferBytes, BufferBytes);
}
