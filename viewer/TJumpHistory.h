#pragma once

#include <array>
#include <optional>

// The lines to go back to after label jumps, oldest first. When it is full
// the oldest return point makes room for the newest.
class TJumpHistory {
public:
    static constexpr int Capacity = 100;

    void Push(int line);
    // The latest return point, taken off; none when there is none.
    std::optional<int> Pop();
    int HistoryCount() const { return count; }
    // Entry i, 0 the oldest.
    int At(int i) const { return lines[static_cast<std::size_t>(i)]; }

private:
    std::array<int, Capacity> lines{};
    int count = 0;
};
