#pragma once

#include <bit>
#include <cstdint>

#include "count/engine/ByteRanges.h"
#include "count/engine/ByteScan.h"

// The bytes right after a run of an odd number of bits of x: 00111010 gives
// 01000100. Each run's first bit, added at an even or an odd place, carries
// to its end; the run was odd where the carry ends at a place of the other
// kind.
KVO_HOT inline uint64_t AfterOddRuns(uint64_t x) {
    constexpr uint64_t Even = 0x5555555555555555;
    const uint64_t starts = x & ~(x << 1);
    const uint64_t fromEven = (x + (starts & Even)) & ~x & ~Even;
    const uint64_t fromOdd = (x + (starts & ~Even)) & ~x & Even;
    return fromEven | fromOdd;
}

// Bytes of a chunk by what they may be in Shift_JIS and UTF-8.
struct TSjisBytes {
    uint64_t Lead;   // 0x81 to 0x9F and 0xE0 to 0xFC: may lead a Shift_JIS pair
    uint64_t Starts; // 0xC0 and above: start a UTF-8 character of several bytes
};

template <class Chunk> KVO_HOT inline TSjisBytes SjisBytesOf(const Chunk& chunk) {
    return {BytesBetween(chunk, -127, -97) | BytesBetween(chunk, -32, -4),
            BytesBetween(chunk, -64, -1)};
}

// Of braces (suspect) right after bytes of 0x80 or above (high, highBefore
// for the last byte before the chunk), those that end a Shift_JIS pair, as
// the Pascal chunk counter judges them where the run of high bytes before
// each brace settles it alone: the run shows its line cannot be UTF-8 (it
// starts with a byte that continues a character, or ends with one that
// starts a character of several bytes), and the brace ends a pair where an
// odd number of bytes that may lead one ends the run. A run that goes on
// from the chunk before is read on in the 64 bytes at before (nullptr where
// the text holds none). Returns false where some brace's run does not settle
// it, or reaches back further.
template <class Chunk>
KVO_HOT inline bool SettledPairEnds(const Chunk& chunk, const char* before, uint64_t high,
                                    bool highBefore, uint64_t suspect, uint64_t& pairEnds) {
    const TSjisBytes bytes = SjisBytesOf(chunk);
    // Added at a run's first byte, a bit carries to the byte after the run.
    const uint64_t runStarts = high & ~(high << 1);
    const uint64_t afterContinued = (high + (runStarts & ~bytes.Starts)) & ~high;
    const uint64_t settled = afterContinued | bytes.Starts << 1;
    pairEnds = suspect & AfterOddRuns(bytes.Lead);
    // The run from the chunk's first byte may have begun before it.
    const uint64_t first = highBefore ? suspect & (high + 1) & ~high : 0;
    if ((suspect & ~first & ~settled) != 0) return false;
    if (first == 0) return true;
    if (before == nullptr) return false;
    const Chunk earlier = Chunk::Load(before);
    const uint64_t earlierHigh = HighBytes(earlier);
    if (earlierHigh == ~uint64_t{0}) return false;
    const TSjisBytes earlierBytes = SjisBytesOf(earlier);
    const int brace = std::countr_zero(first);
    const int runStart = 64 - std::countl_one(earlierHigh);
    const bool lastStarts =
        brace > 0 ? (bytes.Starts >> (brace - 1) & 1) != 0 : (earlierBytes.Starts >> 63) != 0;
    if ((earlierBytes.Starts >> runStart & 1) != 0 && !lastStarts) return false;
    // Bytes that may lead a pair from the brace back to the chunk's start go
    // on with those that end the chunk before.
    const uint64_t below = first - 1;
    if ((bytes.Lead & below) == below) {
        const int leads = brace + std::countl_one(earlierBytes.Lead);
        pairEnds = (pairEnds & ~first) | (first & (uint64_t{0} - uint64_t(leads & 1)));
    }
    return true;
}
