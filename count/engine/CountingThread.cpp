/*
 * Runs a function on a pthread with a fixed stack size. The constructor passes the work through a
 * heap copy, RunWork frees it when done, and joinable_ records whether this object still owes a
 * join.
 */
#include "count/engine/CountingThread.h"

#include <memory>
#include <system_error>

namespace {

// Ample for the classifiers and the reader, whose buffers are on the heap.
constexpr std::size_t StackBytes = 512 * 1024;

void* RunWork(void* work) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(work));
    (*owned)();
    return nullptr;
}

} // namespace

TCountingThread::TCountingThread(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    pthread_attr_t attributes;
    int error = ::pthread_attr_init(&attributes);
    if (error == 0) {
        error = ::pthread_attr_setstacksize(&attributes, StackBytes);
        if (error == 0) error = ::pthread_create(&thread_, &attributes, RunWork, owned.get());
        ::pthread_attr_destroy(&attributes);
    }
    // On a throw, owned still holds the work and frees it, as no thread has taken it.
    if (error != 0) throw std::system_error(error, std::generic_category(), "pthread_create");
    owned.release(); // the thread's now
    joinable_ = true;
}

TCountingThread::TCountingThread(TCountingThread&& other) noexcept
    : thread_(other.thread_), joinable_(other.joinable_) {
    // A thread may be joined only once, so the source gives up that duty.
    other.joinable_ = false;
}

TCountingThread::~TCountingThread() {
    Join();
}

void TCountingThread::Join() {
    if (!joinable_) return;
    ::pthread_join(thread_, nullptr);
    joinable_ = false;
}
