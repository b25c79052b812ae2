/*
 * Finds the bytes of a 64-byte chunk that lie in a range, with one overload per kind of chunk so
 * that a loop templated on the chunk makes the same call for each. Bit i stands for byte i in all
 * of them, as in the masks of Matches, so the results can be combined directly.
 */
#pragma once

#include <cstdint>

#include "count/engine/ByteScan.h"
#include "count/engine/WideChunks.h"

// Bit i is set where byte i of the chunk, read as a signed number, lies from
// lo to hi (lo above -128, hi below 127): ranges of bytes from 0x80 up in one
// compare each way.
inline uint64_t BytesBetween(const TChunk& chunk, signed char lo, signed char hi) {
    uint64_t mask = 0;
#if defined(__SSE2__)
    // The compares are strict, so each bound moves out by one: for 0x81 to 0x9F (-127 to -97) they
    // are -128 and -96. With lo at -128 or hi at 127 the moved bound would wrap round and nothing
    // would match.
    const __m128i below = _mm_set1_epi8(static_cast<char>(lo - 1));
    const __m128i above = _mm_set1_epi8(static_cast<char>(hi + 1));
    for (int i = 0; i < 4; ++i) {
        const __m128i v = chunk.Part[i];
        const int bits =
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmpgt_epi8(above, v)));
        // Byte 20 is byte 4 of part 1, so its bit lands at 16 + 4.
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(bits)) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const auto b = static_cast<signed char>(chunk.Byte[i]);
        mask |= static_cast<uint64_t>(b >= lo && b <= hi) << i;
    }
#endif
    return mask;
}

#if defined(KVO_WIDE_CHUNKS)
[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t BytesBetween(const TChunk256& chunk,
                                                              signed char lo, signed char hi) {
    const __m256i below = Splat(static_cast<char>(lo - 1));
    const __m256i above = Splat(static_cast<char>(hi + 1));
    uint64_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = chunk.Part[i];
        // Made unsigned before widening: a match at byte 31 makes the int negative, and sign
        // extension would set the upper 32 bits too.
        const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpgt_epi8(v, below), _mm256_cmpgt_epi8(above, v))));
        mask |= uint64_t{bits} << (32 * i);
    }
    return mask;
}

[[gnu::target(KVO_TARGET_AVX512)]] inline uint64_t BytesBetween(const TChunk512& chunk,
                                                                signed char lo, signed char hi) {
    // These compares yield the 64-bit mask themselves, so no parts need joining.
    return _mm512_cmpgt_epi8_mask(chunk.Bytes, _mm512_set1_epi8(static_cast<char>(lo - 1))) &
           _mm512_cmplt_epi8_mask(chunk.Bytes, _mm512_set1_epi8(static_cast<char>(hi + 1)));
}
#endif
