#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Byte searches for the counting core's hot loops. Lines are short, so a
// library call per search costs more than the search; these stay inline and
// look at 16 bytes at a time where the CPU can.

// The first of bytes a or b in [p, end), or end.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b)
        ++p;
    return p;
}

// The first byte c in [p, end), or end.
inline const char* FindByte(const char* p, const char* end, char c) {
    return FindEither(p, end, c, c);
}

// Where line feeds, carriage returns, Ctrl-Z, blanks and two
// mark bytes stand in 64 bytes: bit i of each mask is byte i.
struct TChunkMasks {
    uint64_t Lf = 0;
    uint64_t Cr = 0;
    uint64_t CtrlZ = 0;
    uint64_t Blank = 0;
    uint64_t First = 0;
    uint64_t Second = 0;
};

// The masks of the 64 bytes at p; n (at most 64) of them are valid, the
// others give no bits.
inline TChunkMasks ScanChunk(const char* p, std::size_t n, char first, char second) {
    constexpr char CtrlZ = 0x1A;
    alignas(16) char padded[64];
    if (n < 64) {
        std::memset(padded, 0, sizeof padded);
        std::memcpy(padded, p, n);
        p = padded;
    }
    TChunkMasks m;
#if defined(__SSE2__)
    auto bits = [](__m128i v, int i) {
        return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(v))) << (16 * i);
    };
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i z = _mm_set1_epi8(CtrlZ);
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i m1 = _mm_set1_epi8(first);
    const __m128i m2 = _mm_set1_epi8(second);
    __m128i special = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        m.Lf |= bits(_mm_cmpeq_epi8(v, lf), i);
        m.Blank |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, tab)), i);
        m.First |= bits(_mm_cmpeq_epi8(v, m1), i);
        m.Second |= bits(_mm_cmpeq_epi8(v, m2), i);
        special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, z)));
    }
    if (_mm_movemask_epi8(special) == 0) return m;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        m.Cr |= bits(_mm_cmpeq_epi8(v, cr), i);
        m.CtrlZ |= bits(_mm_cmpeq_epi8(v, z), i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        const char c = p[i];
        if (c == '\n') m.Lf |= bit;
        if (c == '\r') m.Cr |= bit;
        if (c == CtrlZ) m.CtrlZ |= bit;
        if (c == ' ' || c == '\t') m.Blank |= bit;
        if (c == first) m.First |= bit;
        if (c == second) m.Second |= bit;
    }
#endif
    return m;
}

// 64 bytes loaded once and then matched against several byte values.
struct TChunk {
#if defined(__SSE2__)
    __m128i Part[4];
#else
    unsigned char Byte[64];
#endif
};

// The 64 bytes at p, all of which must be readable.
inline TChunk LoadChunk(const char* p) {
    TChunk chunk;
#if defined(__SSE2__)
    for (int i = 0; i < 4; ++i)
        chunk.Part[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
#else
    std::memcpy(chunk.Byte, p, 64);
#endif
    return chunk;
}

// Bit i is set where byte i of the chunk is a or b.
inline uint64_t Matches(const TChunk& chunk, char a, char b) {
    uint64_t mask = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (int i = 0; i < 4; ++i) {
        const __m128i v = chunk.Part[i];
        const int bits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(bits)) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const unsigned char c = chunk.Byte[i];
        mask |= static_cast<uint64_t>(c == static_cast<unsigned char>(a) ||
                                      c == static_cast<unsigned char>(b))
                << i;
    }
#endif
    return mask;
}

// Bit i is set where byte i of the chunk is c.
inline uint64_t Matches(const TChunk& chunk, char c) {
    return Matches(chunk, c, c);
}

// Bit i is set where byte i of the chunk is 0x80 or above.
inline uint64_t HighBytes(const TChunk& chunk) {
    uint64_t mask = 0;
#if defined(__SSE2__)
    for (int i = 0; i < 4; ++i) {
        const int bits = _mm_movemask_epi8(chunk.Part[i]);
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(bits)) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i)
        mask |= static_cast<uint64_t>(chunk.Byte[i] >> 7) << i;
#endif
    return mask;
}
