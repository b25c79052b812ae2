#pragma once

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

    const T& operator[](std::size_t i) const {
        return *std::launder(reinterpret_cast<const T*>(blocks_[i / BlockItems].get() +
                                                        (i % BlockItems) * sizeof(T)));
    }

    // Lets every block go.
    void Clear() {
        std::vector<std::unique_ptr<std::byte[]>>().swap(blocks_);
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t size_ = 0;
};
