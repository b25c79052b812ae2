#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Items appended in blocks of a fixed size, never moved once placed: large
// blocks that go back to the system as soon as they are let go, where a
// growing vector would leave its old storage behind each time it moves.
template <class T, std::size_t BlockItems = 4096> class TBlockList {
public:
    void Push(const T& item) {
        if (size_ % BlockItems == 0) blocks_.push_back(std::make_unique<T[]>(BlockItems));
        blocks_.back()[size_ % BlockItems] = item;
        ++size_;
    }

    std::size_t Size() const { return size_; }

    // Appends every item to out in order, letting each block go once copied.
    void MoveTo(std::vector<T>& out) {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const std::size_t n = b + 1 < blocks_.size() ? BlockItems : size_ - b * BlockItems;
            out.insert(out.end(), blocks_[b].get(), blocks_[b].get() + n);
            blocks_[b].reset();
        }
        blocks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};
