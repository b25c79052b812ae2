#pragma once

#include <csignal>
#include <cstdint>

// Keeps a read of mapped file bytes from dying of SIGBUS when the file is cut
// short meanwhile: while a guard lives, a fault on the pages of its range
// (this thread's only) puts zero pages where the file's vanished pages were
// and lets the read go on; the guard then tells that it happened. A fault
// anywhere else is handled as it would have been without the guards.
//
// Zero pages rather than a jump back to a recovery point: the counter's own
// frames lie between the read and the fault, and a jump over them would
// skip what they must undo. Zeros hold no line feed, so a counter fed them
// counts no more lines than the file had.
class TMappedRangeGuard {
public:
    // Installs the fault handler, once per process; false where it cannot be.
    static bool Install();

    // Guards the pages that bytes [begin, end) lie on.
    TMappedRangeGuard(const char* begin, const char* end);
    ~TMappedRangeGuard();
    TMappedRangeGuard(const TMappedRangeGuard&) = delete;
    TMappedRangeGuard& operator=(const TMappedRangeGuard&) = delete;

    // Whether a page of the range vanished while guarded.
    bool Faulted() const { return faulted_ != 0; }

private:
    friend struct TMappedFault;

    uintptr_t begin_;
    uintptr_t end_;
    volatile std::sig_atomic_t faulted_ = 0;
    TMappedRangeGuard* outer_; // the guard this one nests in, if any
};
