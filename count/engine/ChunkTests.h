#pragma once

#include "count/engine/ByteScan.h"
#include "count/engine/WideChunks.h"

// Whether a chunk holds byte a or b anywhere: one test of the whole chunk,
// without the mask of where, for bytes that are rare and send the chunk
// another way.
template <class Chunk> KVO_HOT inline bool AnyOf(const Chunk& chunk, char a, char b) {
    return Matches(chunk, a, b) != 0;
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
[[gnu::target(KVO_TARGET_AVX2)]] inline bool AnyOf(const TChunk256& chunk, char a, char b) {
    const __m256i va = _mm256_set1_epi8(a);
    const __m256i vb = _mm256_set1_epi8(b);
    const __m256i any = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(chunk.Part[0], va), _mm256_cmpeq_epi8(chunk.Part[0], vb)),
        _mm256_or_si256(_mm256_cmpeq_epi8(chunk.Part[1], va),
                        _mm256_cmpeq_epi8(chunk.Part[1], vb)));
    return !_mm256_testz_si256(any, any);
}
#endif
