#pragma once

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A small set of bytes and the search for the next of them: what the generic
// classifier skips plain text with. Up to eight bytes are compared sixteen at
// a time; more fall back to a table per byte.
class TByteSet {
public:
    void Add(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (has_[u]) return;
        has_[u] = true;
        if (count_ < MaxFast) bytes_[count_] = c;
        ++count_;
#if defined(__SSE2__)
        // Unused slots repeat the first byte, so that every search makes the
        // same eight comparisons.
        for (int i = 0; i < MaxFast; ++i)
            wide_[i] = _mm_set1_epi8(i < count_ ? bytes_[i] : bytes_[0]);
#endif
    }

    bool Has(char c) const {
        return has_[static_cast<unsigned char>(c)];
    }
    bool Empty() const {
        return count_ == 0;
    }

    // The first byte of the set in [p, end), or end.
    const char* Find(const char* p, const char* end) const {
#if defined(__SSE2__)
        if (Wide()) {
            while (end - p >= 16) {
                const int bits = Matches(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
                if (bits != 0) return p + std::countr_zero(static_cast<unsigned>(bits));
                p += 16;
            }
        }
#endif
        while (p < end && !has_[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }

#if defined(__SSE2__)
    // Whether the set compares sixteen bytes at a time (it holds a byte and
    // no more than eight), and bit i of the mask of the bytes of v in it.
    bool Wide() const {
        return count_ > 0 && count_ <= MaxFast;
    }
    int Matches(__m128i v) const {
        // Most sets hold four bytes or fewer: half the comparisons.
        if (count_ <= 4)
            return _mm_movemask_epi8(_mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, wide_[0]), _mm_cmpeq_epi8(v, wide_[1])),
                _mm_or_si128(_mm_cmpeq_epi8(v, wide_[2]), _mm_cmpeq_epi8(v, wide_[3]))));
        return _mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, wide_[0]), _mm_cmpeq_epi8(v, wide_[1])),
                         _mm_or_si128(_mm_cmpeq_epi8(v, wide_[2]), _mm_cmpeq_epi8(v, wide_[3]))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, wide_[4]), _mm_cmpeq_epi8(v, wide_[5])),
                         _mm_or_si128(_mm_cmpeq_epi8(v, wide_[6]), _mm_cmpeq_epi8(v, wide_[7])))));
    }
#endif

private:
    static constexpr int MaxFast = 8;
    std::array<bool, 256> has_{};
    std::array<char, MaxFast> bytes_{};
    int count_ = 0;
#if defined(__SSE2__)
    __m128i wide_[MaxFast] = {};
#endif
};
