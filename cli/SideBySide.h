#pragma once

#include <cstddef>
#include <exception>
#include <vector>

#include "count/engine/CountingThread.h"

// Runs task(0) to task(n - 1), each on a thread of its own where one can be
// started and task(0) on this one, and returns once all have ended. Short of
// threads, this one does the rest.
template <class Task> void SideBySide(std::size_t n, const Task& task) {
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
    if (n > 0) task(0);
}
