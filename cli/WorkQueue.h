#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// A bounded queue between the walk and the counting threads: Push waits while
// the queue is full, so a huge tree never piles up paths in memory; Pop waits
// for work and returns nothing once the queue is closed and empty, or
// abandoned.
template <class T> class TWorkQueue {
public:
    explicit TWorkQueue(std::size_t capacity) : capacity_(capacity) {}

    // Drops the item once the queue is abandoned.
    void Push(T item) {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [&] { return items_.size() < capacity_ || abandoned_; });
        if (abandoned_) return;
        items_.push_back(std::move(item));
        lock.unlock();
        notEmpty_.notify_one();
    }

    // Puts back work taken out before: never waits, since it takes no more
    // memory than it had.
    void PushBack(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        notEmpty_.notify_one();
    }

    // Whether a Pop is waiting for work right now, and whether no more items
    // will come; asked without the lock, so as often as wanted.
    bool SomeoneWaits() const { return waiting_.load(std::memory_order_relaxed) > 0; }
    bool Closed() const { return closed_.load(std::memory_order_relaxed); }

    std::optional<T> Pop() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        notEmpty_.wait(lock, [&] { return !items_.empty() || closed_; });
        --waiting_;
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        lock.unlock();
        notFull_.notify_one();
        return item;
    }

    // No more items will come; waiting Pops return.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        notEmpty_.notify_all();
    }

    // The work cannot be finished (a thread ran short of memory): what is
    // queued is dropped, Pops return nothing and Pushes no longer wait.
    void Abandon() {
        std::deque<T> dropped;
        {
            std::lock_guard lock(mutex_);
            abandoned_ = closed_ = true;
            dropped.swap(items_);
        }
        notEmpty_.notify_all();
        notFull_.notify_all();
    }

    bool Abandoned() {
        std::lock_guard lock(mutex_);
        return abandoned_;
    }

private:
    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<T> items_;
    std::atomic<int> waiting_ = 0;
    std::atomic<bool> closed_ = false;
    bool abandoned_ = false;
};
