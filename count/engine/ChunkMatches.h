#pragma once

#include <cstdint>

#include "count/engine/ByteScan.h"
#include "count/engine/WideChunks.h"

// The byte tests of the line-start counters beyond those of every chunk kind
// (Matches), in the fewest instructions each kind has: where a kind has no
// quicker way, they fall back to Matches.

// Whether a chunk holds byte a or b anywhere (bytes as MatchesEither takes
// them): one test of the whole chunk, without the mask of where, for bytes
// that are rare and send the chunk another way.
template <class Chunk> KVO_HOT inline bool AnyOf(const Chunk& chunk, char a, char b) {
    return Matches(chunk, a, b) != 0;
}

// Bit i is set where byte i of the chunk is a or b: two bytes below 0x80
// whose low four bits differ.
template <class Chunk> KVO_HOT inline uint64_t MatchesEither(const Chunk& chunk, char a, char b) {
    return Matches(chunk, a, b);
}

// Bit i is set where byte i of the chunk with the bits of fold set is value:
// value itself and value without fold, one bit that value has (a letter of
// either case with fold 0x20).
template <class Chunk>
KVO_HOT inline uint64_t MatchesFolded(const Chunk& chunk, char fold, char value) {
    return Matches(chunk, value, static_cast<char>(value & ~fold));
}

#if defined(__SSE2__)
KVO_HOT inline bool AnyOf(const TChunk& chunk, char a, char b) {
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    __m128i any = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i)
        any = _mm_or_si128(any, _mm_or_si128(_mm_cmpeq_epi8(chunk.Part[i], va),
                                             _mm_cmpeq_epi8(chunk.Part[i], vb)));
    return _mm_movemask_epi8(any) != 0;
}
#endif

#if defined(KVO_WIDE_CHUNKS)
// A byte looked up by its low four bits is the byte itself only for a or b
// (a byte from 0x80 up looks up 0).
[[gnu::target(KVO_TARGET_AVX2)]] inline __m256i EitherTable(char a, char b) {
    alignas(32) char table[32];
    for (int i = 0; i < 32; ++i)
        table[i] = static_cast<char>((i & 15) ^ 1); // no byte of low bits i
    table[a & 15] = table[16 + (a & 15)] = a;
    table[b & 15] = table[16 + (b & 15)] = b;
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

// For a and b as MatchesEither takes them.
[[gnu::target(KVO_TARGET_AVX2)]] inline bool AnyOf(const TChunk256& chunk, char a, char b) {
    const __m256i t = EitherTable(a, b);
    const __m256i any =
        _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(t, chunk.Part[0]), chunk.Part[0]),
                        _mm256_cmpeq_epi8(_mm256_shuffle_epi8(t, chunk.Part[1]), chunk.Part[1]));
    return !_mm256_testz_si256(any, any);
}

[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t MatchesEither(const TChunk256& chunk, char a,
                                                               char b) {
    const __m256i t = EitherTable(a, b);
    uint64_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = chunk.Part[i];
        const auto bits = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(t, v), v)));
        mask |= uint64_t{bits} << (32 * i);
    }
    return mask;
}

[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t MatchesFolded(const TChunk256& chunk, char fold,
                                                               char value) {
    const __m256i f = _mm256_set1_epi8(fold);
    const __m256i w = _mm256_set1_epi8(value);
    uint64_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        const auto bits = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(chunk.Part[i], f), w)));
        mask |= uint64_t{bits} << (32 * i);
    }
    return mask;
}
#endif
