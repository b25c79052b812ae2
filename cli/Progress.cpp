/*
 * Draws the progress line from a thread of its own. Counting threads add to two atomic totals,
 * which the drawing thread reads at each redraw, so they do not wait for the terminal. Stop sets a
 * flag, wakes that thread, joins it and then erases the line; the destructor goes through Stop
 * too.
 */
#include "cli/Progress.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

constexpr auto ShowAfter = std::chrono::milliseconds(500);
constexpr auto RedrawEvery = std::chrono::milliseconds(200);
// Carriage return, then erase to the end of the line.
constexpr std::string_view EraseLine = "\r\x1b[K";

void WriteAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        if (n <= 0) return; // a display is not worth failing the run for
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

bool TProgress::Wanted() {
    const char* ci = std::getenv("CI");
    // A CI variable that is set but empty counts as not set.
    return ::isatty(STDERR_FILENO) == 1 && !(ci && *ci);
}

TProgress::TProgress(bool enabled) : start_(std::chrono::steady_clock::now()) {
    if (enabled) thread_ = std::thread([this] { Run(); });
}

TProgress::~TProgress() {
    Stop();
}

void TProgress::Stop() {
    // No thread means the display was not enabled or has been stopped already, so a second call
    // does nothing.
    if (!thread_.joinable()) return;
    {
        // Set under the mutex, the flag cannot change between Run's check of it and its going to
        // sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Only after the join: a draw still under way could otherwise put the line back.
    if (shown_) WriteAll(EraseLine);
}

void TProgress::Run() {
    std::unique_lock lock(mutex_);
    auto next = start_ + ShowAfter;
    // False means the time ran out with no stop asked for, so each timeout draws once and a stop
    // ends the loop without drawing.
    while (!wake_.wait_until(lock, next, [&] { return stopping_; })) {
        const auto now = std::chrono::steady_clock::now();
        Draw(now - start_);
        next = now + RedrawEvery;
    }
}

void TProgress::Draw(std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double megabytes = static_cast<double>(bytes_.load(std::memory_order_relaxed)) / 1e6;
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%s%llu files, %.1f MB, %.0f MB/s",
                                EraseLine.data(), static_cast<unsigned long long>(files_.load()),
                                megabytes, seconds > 0 ? megabytes / seconds : 0.0);
    // snprintf returns the length the whole line would have had, so it is capped at the 127
    // characters the buffer can hold.
    if (n > 0) WriteAll(std::string_view(line, std::min<std::size_t>(n, sizeof line - 1)));
    shown_ = true;
}
