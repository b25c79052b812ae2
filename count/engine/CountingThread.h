#pragma once

#include <functional>
#include <pthread.h>

// A thread for counting, on a small stack: counting needs little of one, and
// under an address-space limit stacks of the usual size (that of the main
// thread's limit, often 8 MiB each) would leave too little for the count.
class TCountingThread {
public:
    // Starts work on its own thread; throws std::system_error when no thread
    // can be started, std::bad_alloc short of memory for it.
    explicit TCountingThread(std::function<void()> work);
    TCountingThread(TCountingThread&& other) noexcept;
    TCountingThread& operator=(TCountingThread&&) = delete;
    TCountingThread(const TCountingThread&) = delete;
    TCountingThread& operator=(const TCountingThread&) = delete;
    // Waits for the work to end, unless Join already did.
    ~TCountingThread();

    void Join();

private:
    pthread_t thread_{};
    bool joinable_ = false;
};
