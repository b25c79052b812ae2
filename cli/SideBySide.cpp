#include "cli/SideBySide.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

#include "count/engine/CountingThread.h"

namespace {

using TTask = std::function<void(std::size_t)>;

// A hint to the processor that this thread only waits.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// One call's tasks, claimed one by one by whoever is free.
struct TCall {
    const TTask* Task;
    std::size_t N;
    std::atomic<std::size_t> Next{1};

    void RunTasks() {
        for (std::size_t i; (i = Next.fetch_add(1)) < N;)
            (*Task)(i);
    }
};

// The threads that wait for calls; they live as long as the process. A call
// wakes them all at once, and none takes a lock to join it.
class TPool {
public:
    static TPool& Get() {
        // Never destroyed: its threads still wait when the process ends.
        static TPool* const pool = new TPool;
        return *pool;
    }

    // False when a call runs already.
    bool TryRun(std::size_t n, const TTask& task) {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        Grow(n - 1);
        TCall call{&task, n};
        call_.store(&call);
        calls_.fetch_add(1);
        calls_.notify_all();
        task(0);
        call.RunTasks();
        // No thread may still hold the call once this returns.
        call_.store(nullptr);
        for (int a; (a = active_.load()) != 0;)
            active_.wait(a);
        return true;
    }

private:
    // Up to wanted threads, as many as can be started.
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
        // The steps after a count follow each other closely: a thread that
        // has just worked looks for the next call a little while before it
        // sleeps.
        constexpr auto Awake = std::chrono::microseconds(50);
        uint64_t seen = 0;
        for (;;) {
            uint64_t calls = calls_.load();
            const auto since = std::chrono::steady_clock::now();
            while (calls == seen && std::chrono::steady_clock::now() - since < Awake) {
                Pause();
                calls = calls_.load();
            }
            if (calls == seen) {
                calls_.wait(seen);
                continue;
            }
            seen = calls;
            active_.fetch_add(1);
            if (TCall* call = call_.load()) call->RunTasks();
            if (active_.fetch_sub(1) == 1) active_.notify_all();
        }
    }

    std::mutex busy_; // held by the call that runs
    std::atomic<TCall*> call_{nullptr};
    std::atomic<uint64_t> calls_{0}; // the calls so far: a thread joins each once
    std::atomic<int> active_{0};     // threads that may hold call_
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
