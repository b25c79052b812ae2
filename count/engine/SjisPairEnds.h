#pragma once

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

// Of braces (suspect) right after bytes of 0x80 or above (high, highBefore
// for the last byte before the chunk), those that end a Shift_JIS pair, as
// the Pascal chunk counter judges them where the run of high bytes before
// each brace settles it alone: the run shows its line cannot be UTF-8 (it
// starts with a byte that continues a character, or ends with one that
// starts a character of several bytes), and the brace ends a pair where an
// odd number of bytes that may lead one ends the run. Returns false where
// some brace's run does not settle it, or goes on from the chunk before.
template <class Chunk>
KVO_HOT inline bool SettledPairEnds(const Chunk& chunk, uint64_t high, bool highBefore,
                                    uint64_t suspect, uint64_t& pairEnds) {
    // 0x81 to 0x9F and 0xE0 to 0xFC; 0xC0 and above.
    const uint64_t lead = BytesBetween(chunk, -127, -97) | BytesBetween(chunk, -32, -4);
    const uint64_t starts = BytesBetween(chunk, -64, -1);
    // Added at a run's first byte, a bit carries to the byte after the run.
    const uint64_t runStarts = high & ~(high << 1);
    const uint64_t afterContinued = (high + (runStarts & ~starts)) & ~high;
    const uint64_t settled = afterContinued | starts << 1;
    // The run from the chunk's first byte may have begun before it.
    const uint64_t afterFirstRun = highBefore ? (high + 1) & ~high : 0;
    pairEnds = suspect & AfterOddRuns(lead);
    return (suspect & (afterFirstRun | ~settled)) == 0;
}
