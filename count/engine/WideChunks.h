#pragma once

#include <cstdint>

// Chunks of 64 bytes in the widest registers of x86-64 processors, for the
// counting loops to be compiled for each and chosen once at run time
// (TextCounter.cpp), so that a build for any processor of the kind runs as
// fast as one tuned to the machine. Each function carries the instructions
// it needs; the counting loop a chunk's Run runs is compiled into it whole.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KVO_WIDE_CHUNKS 1

#include <immintrin.h>

#define KVO_TARGET_AVX2 "avx2,bmi,bmi2,lzcnt,popcnt,pclmul"
#define KVO_TARGET_AVX512 "avx512f,avx512bw,avx2,bmi,bmi2,lzcnt,popcnt,pclmul"

// TChunk::PrefixXor in one carry-less multiply by all ones.
[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t CarrylessPrefixXor(uint64_t bits) {
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(bits)),
                                               _mm_set1_epi8(static_cast<char>(0xFF)), 0)));
}

// Each byte value repeated over 32 bytes, kept in memory where the counting
// loops read it as an operand: built in a register, a constant costs three
// instructions each time, as calls in the loops leave no register kept.
struct TSplats {
    alignas(32) unsigned char Byte[256][32];
};
extern const TSplats Splats;

[[gnu::target(KVO_TARGET_AVX2)]] inline __m256i Splat(char c) {
    return _mm256_load_si256(
        reinterpret_cast<const __m256i*>(Splats.Byte[static_cast<unsigned char>(c)]));
}

struct TChunk256 {
    __m256i Part[2];

    [[gnu::target(KVO_TARGET_AVX2)]] static TChunk256 Load(const char* p) {
        return {{_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))}};
    }

    template <class Loop>
    [[gnu::target(KVO_TARGET_AVX2), gnu::flatten]] static auto Run(Loop&& loop) {
        return loop();
    }

    // Some processors of this width scatter and gather bits slowly.
    static constexpr bool FastBitDeposit = false;
    [[gnu::target(KVO_TARGET_AVX2)]] static uint64_t PrefixXor(uint64_t bits) {
        return CarrylessPrefixXor(bits);
    }
};

[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t Matches(const TChunk256& chunk, char a, char b) {
    const __m256i va = Splat(a);
    const __m256i vb = Splat(b);
    uint64_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = chunk.Part[i];
        const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(v, va), _mm256_cmpeq_epi8(v, vb))));
        mask |= uint64_t{bits} << (32 * i);
    }
    return mask;
}

[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t Matches(const TChunk256& chunk, char c) {
    const __m256i vc = Splat(c);
    return uint64_t{
               static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk.Part[0], vc)))} |
           uint64_t{
               static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk.Part[1], vc)))}
               << 32;
}

[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t HighBytes(const TChunk256& chunk) {
    return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(chunk.Part[0]))} |
           uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(chunk.Part[1]))} << 32;
}

struct TChunk512 {
    __m512i Bytes;

    [[gnu::target(KVO_TARGET_AVX512)]] static TChunk512 Load(const char* p) {
        return {_mm512_loadu_si512(p)};
    }

    template <class Loop>
    [[gnu::target(KVO_TARGET_AVX512), gnu::flatten]] static auto Run(Loop&& loop) {
        return loop();
    }

    // Every processor of this width scatters and gathers bits in one step.
    static constexpr bool FastBitDeposit = true;
    [[gnu::target(KVO_TARGET_AVX512)]] static uint64_t Deposit(uint64_t bits, uint64_t mask) {
        return _pdep_u64(bits, mask);
    }
    [[gnu::target(KVO_TARGET_AVX512)]] static uint64_t Extract(uint64_t bits, uint64_t mask) {
        return _pext_u64(bits, mask);
    }
    [[gnu::target(KVO_TARGET_AVX512)]] static uint64_t PrefixXor(uint64_t bits) {
        return CarrylessPrefixXor(bits);
    }
};

[[gnu::target(KVO_TARGET_AVX512)]] inline uint64_t Matches(const TChunk512& chunk, char a, char b) {
    return _mm512_cmpeq_epi8_mask(chunk.Bytes, _mm512_set1_epi8(a)) |
           _mm512_cmpeq_epi8_mask(chunk.Bytes, _mm512_set1_epi8(b));
}

[[gnu::target(KVO_TARGET_AVX512)]] inline uint64_t Matches(const TChunk512& chunk, char c) {
    return _mm512_cmpeq_epi8_mask(chunk.Bytes, _mm512_set1_epi8(c));
}

[[gnu::target(KVO_TARGET_AVX512)]] inline uint64_t HighBytes(const TChunk512& chunk) {
    return _mm512_movepi8_mask(chunk.Bytes);
}

#endif
