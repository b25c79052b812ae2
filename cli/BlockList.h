#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Items appended in blocks of a fixed size, never moved once placed: large
// blocks that go back to the system as soon as they are let go, where a
// growing vector would leave its old storage behind each time it moves. A
// block's memory is touched only as items fill it.
template <class T, std::size_t BlockItems = 4096> class TBlockList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    void Push(const T& item) {
        if (size_ % BlockItems == 0) blocks_.emplace_back(new std::byte[BlockItems * sizeof(T)]);
        std::byte* const at = blocks_.back().get() + (size_ % BlockItems) * sizeof(T);
        ::new (static_cast<void*>(at)) T(item);
        ++size_;
    }

    std::size_t Size() const { return size_; }

    // Copies every item in order over those from out on, letting each block
    // go once copied.
    void MoveTo(T* out) {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const std::size_t n = b + 1 < blocks_.size() ? BlockItems : size_ - b * BlockItems;
            const T* const items = std::launder(reinterpret_cast<const T*>(blocks_[b].get()));
            out = std::copy(items, items + n, out);
            blocks_[b].reset();
        }
        blocks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t size_ = 0;
};
