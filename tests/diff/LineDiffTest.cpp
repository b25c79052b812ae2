#include "diff/LineDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using TLines = std::vector<uint32_t>;

// The fewest lines removed and added, by the longest common subsequence.
std::size_t FewestChanges(const TLines& a, const TLines& b) {
    std::vector<std::vector<std::size_t>> lcs(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
    return a.size() + b.size() - 2 * lcs[0][0];
}

// The blocks are in order, apart, and the lines between them are the same;
// returns the lines they remove and add.
std::size_t CheckBlocks(const TLines& a, const TLines& b, const TLineDiff& diff) {
    std::size_t i = 0, j = 0, changes = 0;
    auto same = [&](std::size_t toA, std::size_t toB) {
        EXPECT_EQ(toA - i, toB - j);
        for (; i < toA && j < toB; ++i, ++j)
            EXPECT_EQ(a[i], b[j]) << "line " << i;
    };
    for (const TReplacedBlock& block : diff.Blocks) {
        EXPECT_GT(block.OldCount + block.NewCount, 0u);
        same(block.OldBegin, block.NewBegin);
        i += block.OldCount;
        j += block.NewCount;
        changes += block.OldCount + block.NewCount;
    }
    same(a.size(), b.size());
    EXPECT_EQ(i, a.size());
    EXPECT_EQ(j, b.size());
    return changes;
}

struct TCase {
    TLines Old, New;
    std::vector<TReplacedBlock> Blocks;
};

TEST(LineDiff, FindsTheReplacedBlocks) {
    const TCase cases[] = {
        {{}, {}, {}},
        {{1, 2, 3}, {1, 2, 3}, {}},
        {{}, {1, 2}, {{0, 0, 0, 2}}},
        {{1, 2}, {}, {{0, 2, 0, 0}}},
        {{1, 2, 3}, {1, 9, 3}, {{1, 1, 1, 1}}},
        {{1, 2, 3}, {1, 2, 3, 4}, {{3, 0, 3, 1}}},
        {{1, 2, 3}, {0, 1, 2, 3}, {{0, 0, 0, 1}}},
        {{1, 2, 3, 4, 5}, {1, 7, 8, 4, 5, 6}, {{1, 2, 1, 2}, {5, 0, 5, 1}}},
        {{1, 2, 1, 2}, {2, 1, 2, 1}, {{0, 0, 0, 1}, {3, 1, 4, 0}}},
    };
    for (const TCase& c : cases) {
        const TLineDiff diff = DiffLines(c.Old, c.New);
        EXPECT_EQ(diff.Blocks, c.Blocks);
        EXPECT_FALSE(diff.Approximate);
    }
}

// For random texts over a small alphabet (many equal lines), the blocks turn
// the old lines into the new with the fewest changes, the same every time.
TEST(LineDiff, ChangesAreFewestAndTheSameEachTime) {
    uint64_t state = 99;
    auto next = [&](uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>((state >> 33) % n);
    };
    for (int round = 0; round < 300; ++round) {
        TLines a(next(40)), b;
        for (uint32_t& line : a)
            line = next(5);
        for (uint32_t line : a) {
            if (next(4) == 0) continue;
            if (next(4) == 0) b.push_back(next(5));
            b.push_back(line);
        }
        const TLineDiff diff = DiffLines(a, b);
        EXPECT_EQ(CheckBlocks(a, b, diff), FewestChanges(a, b)) << "round " << round;
        EXPECT_EQ(DiffLines(a, b).Blocks, diff.Blocks);
    }
}

// Two long texts with nothing in common but a few lines take no long search:
// with little work allowed the stretch is replaced whole, and said to be.
TEST(LineDiff, RunningOutOfWorkReplacesAndTellsIt) {
    TLines a, b;
    for (uint32_t i = 0; i < 3000; ++i) {
        a.push_back(i % 7 == 0 ? 0 : 2 * i + 1);
        b.push_back(i % 5 == 0 ? 0 : 2 * i + 2);
    }
    a.insert(a.begin(), 5);
    b.insert(b.begin(), 5);
    const TLineDiff limited = DiffLines(a, b, 1000);
    EXPECT_TRUE(limited.Approximate);
    CheckBlocks(a, b, limited);
    EXPECT_EQ(limited.Blocks.front().OldBegin, 2u); // 5 and 0 begin both
    const TLineDiff full = DiffLines(a, b);
    EXPECT_FALSE(full.Approximate);
    EXPECT_LT(CheckBlocks(a, b, full), CheckBlocks(a, b, limited));
}

} // namespace
