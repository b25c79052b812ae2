/*
 * Keeps the return points as a stack in a fixed array, where count is also the next free slot.
 */
#include "viewer/TJumpHistory.h"

#include <algorithm>

void TJumpHistory::Push(int line) {
    if (count == Capacity) {
        // Shifting down overwrites the oldest entry in slot 0 and frees the last slot for the new
        // line.
        std::move(lines.begin() + 1, lines.end(), lines.begin());
        --count;
    }
    lines[static_cast<std::size_t>(count++)] = line;
}

std::optional<int> TJumpHistory::Pop() {
    if (count == 0) return std::nullopt;
    return lines[static_cast<std::size_t>(--count)];
}
