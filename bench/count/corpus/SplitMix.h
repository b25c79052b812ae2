#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// splitmix64: small, fast and the same everywhere, so that generated texts
// are the same bytes on every run.
class TSplitMix {
public:
    explicit TSplitMix(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& a) {
        return a[Below(N)];
    }

private:
    uint64_t state_;
};
