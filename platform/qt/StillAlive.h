#pragma once

// Platform-internal: a window object may be destroyed by any hook it or its
// parent runs, and Qt may deliver a signal after the object is gone. Code
// that goes on after such a call asks first whether the object still lives.

#include "platform/qt/WindowImpl.h"

#include <concepts>
#include <memory>
#include <utility>

class TStillAlive {
public:
    explicit TStillAlive(TWindow& window) : alive_(TWindowImpl::Of(window).Alive) {}

    explicit operator bool() const {
        const auto lock = alive_.lock();
        return lock && *lock;
    }

private:
    std::weak_ptr<bool> alive_;
};

// f, run only while window's object lives. The arguments f does not take
// (a signal's extra ones) are dropped.
template <class F> auto WhileAlive(TWindow& window, F f) {
    return [ alive = TStillAlive(window), f = std::move(f) ](
               auto&&... args) -> void requires std::invocable<const F&, decltype(args)...> {
        if (alive) f(std::forward<decltype(args)>(args)...);
    };
}
