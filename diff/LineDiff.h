#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A stretch where the old lines OldBegin.. (OldCount of them) were replaced by
// the new lines NewBegin.. (NewCount); either count may be 0. Between two
// blocks, and before the first and after the last, the lines are the same.
struct TReplacedBlock {
    std::size_t OldBegin = 0;
    std::size_t OldCount = 0;
    std::size_t NewBegin = 0;
    std::size_t NewCount = 0;

    bool operator==(const TReplacedBlock&) const = default;
};

struct TLineDiff {
    std::vector<TReplacedBlock> Blocks; // in order
    // The work allowed ran out: some stretch was taken as replaced whole
    // instead of searched for its fewest changes.
    bool Approximate = false;
};

// How much searching one comparison may do before it stops refining.
constexpr uint64_t LineDiffWork = uint64_t{1} << 28;

// The fewest lines removed and added that turn the old lines into the new
// ones (lines are compared by their numbers), found by the greedy
// middle-snake search in memory linear in the lines. The same input always
// gives the same blocks. Once work steps have been spent, each stretch still
// to search is taken as replaced whole, so no input takes long.
TLineDiff DiffLines(std::span<const uint32_t> oldLines, std::span<const uint32_t> newLines,
                    uint64_t work = LineDiffWork);
