#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

// Whole pages, starting at a page boundary. A file's blocks come in a
// page-aligned buffer, and many processors copy such a block 16 bytes past a
// page boundary (where malloc puts a large buffer) at a twentieth of the
// speed they copy it to a boundary.
template <class T> struct TPageAllocator {
    using value_type = T;
    static constexpr std::size_t PageBytes = 4096;

    TPageAllocator() = default;
    template <class U> TPageAllocator(const TPageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = (n * sizeof(T) + PageBytes - 1) / PageBytes * PageBytes;
        void* p = std::aligned_alloc(PageBytes, bytes);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }

    template <class U> bool operator==(const TPageAllocator<U>&) const { return true; }
};

// Bytes kept from a file, to copy its blocks into at full speed.
using TPageString = std::basic_string<char, std::char_traits<char>, TPageAllocator<char>>;
