#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Memory for vectors that threads fill side by side: resizing leaves the items
// untouched, so each page is first touched, and zeroed by the kernel, by the
// thread that fills it rather than all on one. Only for items that need no
// construction (their bytes are their value), each of which must be assigned
// before it is read.
template <class T> class TUntouchedAllocator : public std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    template <class U> struct rebind {
        using other = TUntouchedAllocator<U>;
    };

    TUntouchedAllocator() = default;
    template <class U> TUntouchedAllocator(const TUntouchedAllocator<U>&) {}

    // An item made without a value is left as its bytes are: it is of an
    // implicit-lifetime type, so the storage holds one already.
    template <class U> void construct(U*) {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A vector of items filled side by side.
template <class T> using TFilledVector = std::vector<T, TUntouchedAllocator<T>>;
