/*
 * Walks the new version once, using the replaced blocks to sort lines into unchanged, changed,
 * added and removed. The position only moves forward, so blocks must come in ascending order
 * without overlap.
 */
#include "diff/ChangeTally.h"

#include <algorithm>

TDiffCounts TallyChanges(std::span<const LineClass> oldClasses,
                         std::span<const LineClass> newClasses,
                         std::span<const TReplacedBlock> blocks) {
    TDiffCounts counts;
    std::size_t next = 0; // the first new line after the last block
    for (const TReplacedBlock& block : blocks) {
        for (std::size_t i = next; i < block.NewBegin; ++i)
            counts.Unchanged.Add(newClasses[i]);
        // Five old lines against three new give 3 changed and 2 removed; three against five give 3
        // changed and 2 added. A changed line counts under its new class.
        const std::size_t paired = std::min(block.OldCount, block.NewCount);
        for (std::size_t i = 0; i < block.NewCount; ++i)
            (i < paired ? counts.Changed : counts.Added).Add(newClasses[block.NewBegin + i]);
        for (std::size_t i = paired; i < block.OldCount; ++i)
            counts.Removed.Add(oldClasses[block.OldBegin + i]);
        next = block.NewBegin + block.NewCount;
    }
    for (std::size_t i = next; i < newClasses.size(); ++i)
        counts.Unchanged.Add(newClasses[i]);
    return counts;
}
