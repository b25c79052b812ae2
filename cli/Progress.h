#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// The one-line progress display on standard error: files and megabytes
// counted and the rate, shown once the run has lasted half a second, redrawn a
// few times a second and erased when the run ends. Nothing at all is written
// when it is not enabled.
class TProgress {
public:
    // Whether a progress line belongs on standard error: a terminal, and not a
    // CI job (whose log may be a terminal but is read later).
    static bool Wanted();

    explicit TProgress(bool enabled);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Safe from any thread.
    void FilesCounted(uint64_t files, uint64_t bytes) {
        files_.fetch_add(files, std::memory_order_relaxed);
        bytes_.fetch_add(bytes, std::memory_order_relaxed);
    }

    // Erases the line; after this nothing more is written.
    void Stop();

private:
    void Run();
    void Draw(std::chrono::steady_clock::duration elapsed);

    std::atomic<uint64_t> files_{0};
    std::atomic<uint64_t> bytes_{0};
    const std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool shown_ = false;
    std::thread thread_;
};
