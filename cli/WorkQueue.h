#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

// The work of a count shared by its threads: files to count, and directories
// still to be walked, which bring more of both. Files come first, so a
// directory is walked only when no files wait and a huge tree never piles up
// paths in memory; of the directories the one found last, so the walk goes
// deep first and holds few directories open. Push waits while many files
// wait, for a walk of its own that must not run ahead of the counting; what
// comes from work taken out of the queue never waits, or the threads could
// all wait for each other.
//
// Pop hands out work until the queue is closed and nothing is left, nor in
// the hands of a thread that may still bring more: each item taken out is
// answered by Done once handled.
template <class TFiles, class TDirectory> class TWorkQueue {
public:
    using TItem = std::variant<TFiles, TDirectory>;

    explicit TWorkQueue(std::size_t capacity) : capacity_(capacity) {}

    // Drops the files once the queue is abandoned.
    void Push(TFiles files) {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [&] { return files_.size() < capacity_ || abandoned_; });
        if (abandoned_) return;
        files_.push_back(std::move(files));
        lock.unlock();
        notEmpty_.notify_one();
    }

    // Files found by a thread of the queue, or put back: never waits.
    void PushBack(TFiles files) {
        {
            std::lock_guard lock(mutex_);
            if (abandoned_) return;
            files_.push_back(std::move(files));
        }
        notEmpty_.notify_one();
    }

    void PushDirectory(TDirectory directory) {
        {
            std::lock_guard lock(mutex_);
            if (abandoned_) return;
            directories_.push_back(std::move(directory));
        }
        notEmpty_.notify_one();
    }

    // Whether a Pop is waiting for work right now, and whether the walk has
    // ended (closed, and no directory left to walk); asked without the lock,
    // so as often as wanted.
    bool SomeoneWaits() const { return waiting_.load(std::memory_order_relaxed) > 0; }
    bool WalkEnded() const { return walkEnded_.load(std::memory_order_relaxed); }

    std::optional<TItem> Pop() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        notEmpty_.wait(lock,
                       [&] { return !files_.empty() || !directories_.empty() || Finished(); });
        --waiting_;
        if (!files_.empty()) {
            TItem item(std::in_place_index<0>, std::move(files_.front()));
            files_.pop_front();
            ++inHand_;
            lock.unlock();
            notFull_.notify_one();
            return item;
        }
        if (directories_.empty()) return std::nullopt;
        TItem item(std::in_place_index<1>, std::move(directories_.back()));
        directories_.pop_back();
        ++inHand_;
        ++directoriesInHand_;
        return item;
    }

    // An item Pop gave has been handled.
    void Done(const TItem& item) {
        bool finished = false;
        {
            std::lock_guard lock(mutex_);
            --inHand_;
            if (item.index() == 1) --directoriesInHand_;
            NoteWalkEnded();
            finished = Finished();
        }
        if (finished) notEmpty_.notify_all();
    }

    // Nothing more comes but from the items in hand.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            NoteWalkEnded();
        }
        notEmpty_.notify_all();
    }

    // The work cannot be finished (a thread failed): what is queued is
    // dropped, Pops return nothing and Pushes no longer wait.
    void Abandon() {
        std::deque<TFiles> droppedFiles;
        std::vector<TDirectory> droppedDirectories;
        {
            std::lock_guard lock(mutex_);
            abandoned_ = closed_ = true;
            droppedFiles.swap(files_);
            droppedDirectories.swap(directories_);
        }
        notEmpty_.notify_all();
        notFull_.notify_all();
    }

    bool Abandoned() {
        std::lock_guard lock(mutex_);
        return abandoned_;
    }

private:
    bool Finished() const {
        return abandoned_ || (closed_ && inHand_ == 0 && files_.empty() && directories_.empty());
    }
    void NoteWalkEnded() {
        if (closed_ && directories_.empty() && directoriesInHand_ == 0)
            walkEnded_.store(true, std::memory_order_relaxed);
    }

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<TFiles> files_;
    std::vector<TDirectory> directories_;
    std::size_t inHand_ = 0;
    std::size_t directoriesInHand_ = 0;
    std::atomic<int> waiting_ = 0;
    std::atomic<bool> walkEnded_ = false;
    bool closed_ = false;
    bool abandoned_ = false;
};
