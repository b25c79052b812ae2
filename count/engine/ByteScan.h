#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/TextMode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pieces of the counting loops, inlined into them whole wherever they
// are compiled for wider registers (a chunk's Run), so that they get those
// registers' instructions.
#define KVO_HOT [[gnu::always_inline]]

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

// The first of bytes a, b, c or d in [p, end), or end.
inline const char* FindAny(const char* p, const char* end, char a, char b, char c, char d) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ab = _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb));
        const __m128i cd = _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd));
        const int mask = _mm_movemask_epi8(_mm_or_si128(ab, cd));
        if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c && *p != d)
        ++p;
    return p;
}

// 64 bytes loaded once and then matched against several byte values. This
// chunk uses what every processor of its kind has; count/WideChunks.h holds
// chunks of wider registers. Every kind of chunk has Load, the overloads of
// Matches and HighBytes, and Run, which runs a counting loop compiled for the
// instructions the chunk needs.
struct TChunk {
#if defined(__SSE2__)
    __m128i Part[4];
#else
    unsigned char Byte[64];
#endif

    // The 64 bytes at p, all of which must be readable.
    static TChunk Load(const char* p) {
        TChunk chunk;
#if defined(__SSE2__)
        for (int i = 0; i < 4; ++i)
            chunk.Part[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
#else
        std::memcpy(chunk.Byte, p, 64);
#endif
        return chunk;
    }

    template <class Loop> static auto Run(Loop&& loop) {
        return loop();
    }

    // Whether Deposit and Extract (bit scatter and gather) are single fast
    // instructions wherever this chunk runs.
    static constexpr bool FastBitDeposit = false;

    // Bit i is the exclusive or of bits 0 to i: the bytes between an odd and
    // the next even quote of a mask of quotes, the opening ones included.
    static uint64_t PrefixXor(uint64_t bits) {
        for (int shift = 1; shift < 64; shift *= 2)
            bits ^= bits << shift;
        return bits;
    }
};

// The n (1 to 64) bytes at p, the rest of the chunk zeros; only those n need
// be readable.
template <class Chunk = TChunk> KVO_HOT inline Chunk LoadChunk(const char* p, std::size_t n) {
    if (n == 64) return Chunk::Load(p);
    char padded[64] = {};
    std::memcpy(padded, p, n);
    return Chunk::Load(padded);
}

// Of the bits of x, the first at or after each bit of starts: for runs that
// each begin at a start and hold a bit of x before the next start (or run on
// to the top), the borrow of subtracting a start runs up to that first bit
// and clears it. x 01101000, starts 00100001: x - starts = 01000111, and
// x & ~(x - starts) = 00101000, bits 3 (after start 0) and 5 (start 5 itself).
KVO_HOT inline uint64_t FirstAtOrAfter(uint64_t x, uint64_t starts) {
    return x & ~(x - starts);
}

// The events whose run holds a byte of set. The borrow of subtracting each
// run's start stops at the run's first byte of set or at its event; the
// second subtraction carries each such byte on to the event ending its run.
// Events at bytes 2 and 5, set at bytes 1 and 6:
//   events     00100100   runs: bytes 0-1 (to event 2), 3-4 (to event 5),
//   set        01000010         6-7 (on into the next chunk)
//   runStarts  01001001   each event's next byte, and byte 0
//   stops      01100110
//   stops - runStarts = 00011101: the borrows cleared bits 1, 5 and 6
//   firstOfRun 01000010   (01100010, the cleared stops, & set)
//   events - (firstOfRun << 1) = 00100100 - 10000100 = 10100000: bit 2
//   cleared (the borrow from byte 7 runs off the top, byte 6's run has no
//   event here)
//   result     00000100   event 2 ends a run with a byte of set; event 5 not
KVO_HOT inline uint64_t EventsAfter(uint64_t set, uint64_t events) {
    const uint64_t runStarts = events << 1 | 1;
    const uint64_t stops = set | events;
    const uint64_t firstOfRun = stops & ~(stops - runStarts) & set;
    return events & ~(events - (firstOfRun << 1));
}

// The mask of the first n (0 to 64) bytes of a chunk.
inline uint64_t ValidBits(int n) {
    return n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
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
    uint64_t mask = 0;
#if defined(__SSE2__)
    const __m128i vc = _mm_set1_epi8(c);
    for (int i = 0; i < 4; ++i) {
        const int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk.Part[i], vc));
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(bits)) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i)
        mask |= static_cast<uint64_t>(chunk.Byte[i] == static_cast<unsigned char>(c)) << i;
#endif
    return mask;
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

// What a text-mode read (text/TextMode.h) keeps of a chunk's first n bytes.
struct TTextModeChunk {
    int Size;       // the bytes before the first Ctrl-Z, or n
    uint64_t Valid; // those bytes
    uint64_t Cr;    // the carriage returns among them, to be dropped
    bool Ended;     // a Ctrl-Z ended the text
};

template <class Chunk> KVO_HOT inline TTextModeChunk TextModeChunk(const Chunk& chunk, int n) {
    TTextModeChunk t{n, ValidBits(n), 0, false};
    // Carriage returns and Ctrl-Z are rare outside line ends: one test for both.
    const uint64_t either = Matches(chunk, '\r', CtrlZ) & t.Valid;
    if (either != 0) {
        const uint64_t ctrlZ = Matches(chunk, CtrlZ) & t.Valid;
        if (ctrlZ != 0) {
            t.Size = std::countr_zero(ctrlZ);
            t.Valid = ValidBits(t.Size);
            t.Ended = true;
        }
        t.Cr = either & t.Valid;
    }
    return t;
}
