#include "cli/SideBySide.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "count/engine/CountingThread.h"

namespace {

using TTask = std::function<void(std::size_t)>;

// One call's tasks, claimed one by one by whoever is free.
struct TCall {
    const TTask* Task;
    std::size_t N;
    std::atomic<std::size_t> Next{1};
    int Helpers = 0; // threads at work on it (under the pool's mutex)

    void RunTasks() {
        for (std::size_t i; (i = Next.fetch_add(1)) < N;)
            (*Task)(i);
    }
};

// The threads that wait for calls; they live as long as the process.
class TPool {
public:
    static TPool& Get() {
        // Never destroyed: its threads may still wait when the process ends.
        static TPool* const pool = new TPool;
        return *pool;
    }

    // False when a call runs already.
    bool TryRun(std::size_t n, const TTask& task) {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        TCall call{&task, n};
        {
            std::lock_guard lock(mutex_);
            Grow(n - 1);
            call_ = &call;
            ++calls_;
        }
        wake_.notify_all();
        task(0);
        call.RunTasks();
        std::unique_lock lock(mutex_);
        call_ = nullptr;
        done_.wait(lock, [&] { return call.Helpers == 0; });
        return true;
    }

private:
    // Up to wanted threads, as many as can be started (under mutex_).
    void Grow(std::size_t wanted) {
        while (threads_.size() < wanted) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::exception&) {
                return;
            }
        }
    }

    void Serve() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return call_ != nullptr && calls_ != seen; });
            TCall* call = call_;
            seen = calls_;
            ++call->Helpers;
            lock.unlock();
            call->RunTasks();
            lock.lock();
            if (--call->Helpers == 0) done_.notify_all();
        }
    }

    std::mutex busy_; // held by the call that runs
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    TCall* call_ = nullptr; // the call that runs
    uint64_t calls_ = 0;    // the calls so far: a worker joins each once
    std::vector<TCountingThread> threads_;
};

} // namespace

void SideBySide(std::size_t n, const TTask& task) {
    if (n == 0) return;
    if (n == 1) {
        task(0);
        return;
    }
    if (TPool::Get().TryRun(n, task)) return;
    std::vector<TCountingThread> started;
    std::size_t i = 1;
    try {
        started.reserve(n);
        for (; i < n; ++i)
            started.emplace_back([&task, i] { task(i); });
    } catch (const std::exception&) {
        // The threads started do their part, this one the rest.
    }
    for (std::size_t rest = i; rest < n; ++rest)
        task(rest);
    task(0);
}
