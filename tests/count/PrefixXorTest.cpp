/*
 * Checks PrefixXor against a plain loop over the bits, on a few edge masks and then on random ones
 * from a fixed seed, so a failing mask turns up again on the next run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "count/engine/ByteScan.h"
#include "count/engine/WideChunks.h"

namespace {

uint64_t BitByBit(uint64_t bits) {
    uint64_t out = 0;
    bool inside = false;
    for (int i = 0; i < 64; ++i) {
        // The flip comes before the store, so a set bit counts itself: 0b10010 gives 0b01110.
        inside ^= (bits >> i & 1) != 0;
        out |= uint64_t{inside} << i;
    }
    return out;
}

// Every chunk kind's PrefixXor is the running parity of the bits, top bit
// included, for masks sparse and dense.
TEST(PrefixXor, IsTheRunningParityForEveryChunkKind) {
    std::mt19937_64 random(7);
    std::vector<uint64_t> masks = {0, 1, uint64_t{1} << 63, ~uint64_t{0}, 0x8000000000000001};
    // Two words ANDed leave about a quarter of the bits set, three about an eighth.
    for (int i = 0; i < 2000; ++i)
        masks.push_back(random() & random() & (i % 2 ? random() : ~uint64_t{0}));
    for (const uint64_t mask : masks) {
        EXPECT_EQ(TChunk::PrefixXor(mask), BitByBit(mask)) << std::hex << mask;
#if defined(KVO_WIDE_CHUNKS)
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul")) {
            EXPECT_EQ(TChunk256::PrefixXor(mask), BitByBit(mask)) << std::hex << mask;
        }
#endif
    }
}

} // namespace
