/*
 * Lets a thread survive SIGBUS on mapped pages it has announced. Each guard links itself into a
 * per-thread chain; the handler searches that chain from the innermost guard outwards, maps zero
 * pages over the lost ones and marks the guard it found. Install must have succeeded before a
 * guard has any effect.
 */
#include "base/MappedRangeGuard.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <sys/mman.h>

namespace {

constexpr uintptr_t PageSize = 4096;

// Innermost live guard of this thread. Guards must end in reverse order of their making, on the
// thread that made them.
thread_local TMappedRangeGuard* currentGuard = nullptr;
struct sigaction earlierAction {};
bool installed = false;

} // namespace

struct TMappedFault {
    static void Handle(int signal, siginfo_t* info, void* context) {
        const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
        TMappedRangeGuard* guard = currentGuard;
        while (guard && (at < guard->begin_ || at >= guard->end_))
            guard = guard->outer_;
        if (guard) {
            // mmap may change errno, which the interrupted code may be about to read.
            const int error = errno;
            // Zeros run from the faulting page to the guard's end, so later pages do not fault in
            // turn: a fault at 9000 under a guard of 4096 to 16384 maps 8192 bytes from 8192.
            const uintptr_t page = at & ~(PageSize - 1);
            void* zeros = ::mmap(reinterpret_cast<void*>(page), guard->end_ - page, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            errno = error;
            if (zeros != MAP_FAILED) {
                guard->faulted_ = 1;
                return;
            }
        }
        // Not ours: as before the handler came. A fault returned from with the
        // default action in place comes again and ends the process as usual.
        if ((earlierAction.sa_flags & SA_SIGINFO) && earlierAction.sa_sigaction) {
            earlierAction.sa_sigaction(signal, info, context);
        } else if (earlierAction.sa_handler != SIG_DFL && earlierAction.sa_handler != SIG_IGN) {
            earlierAction.sa_handler(signal);
        } else {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigemptyset(&fallback.sa_mask);
            ::sigaction(SIGBUS, &fallback, nullptr);
        }
    }
};

bool TMappedRangeGuard::Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = TMappedFault::Handle;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGBUS, &action, &earlierAction) == 0;
    });
    return installed;
}

// Widened to whole pages, as mapping works on pages: bytes 5000 to 9000 guard 4096 to 12288.
TMappedRangeGuard::TMappedRangeGuard(const char* begin, const char* end)
    : begin_(reinterpret_cast<uintptr_t>(begin) & ~(PageSize - 1)),
      end_((reinterpret_cast<uintptr_t>(end) + PageSize - 1) & ~(PageSize - 1)),
      outer_(currentGuard) {
    currentGuard = this;
    // The handler runs on this thread: it must see the guard before the reads.
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

TMappedRangeGuard::~TMappedRangeGuard() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    currentGuard = outer_;
}
