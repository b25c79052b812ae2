#pragma once

#include <future>
#include <system_error>
#include <type_traits>

// Starts work on a thread of its own; where no thread can be had, the work is
// done when its result is asked for.
template <class F> std::future<std::invoke_result_t<F>> InBackground(const F& work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}
