#include "count/engine/PieceShare.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

// Each worker goes on through its own run in order, then takes the last
// pieces of the longest runs left.
TEST(PieceShare, EachWorkerTakesItsOwnRunThenTheLongestRunsLastPieces) {
    TPieceShare share(10, 3); // runs [0, 3), [3, 6), [6, 10)
    EXPECT_EQ(share.Take(0), 0u);
    EXPECT_EQ(share.Take(0), 1u);
    EXPECT_EQ(share.Take(1), 3u);
    EXPECT_EQ(share.Take(0), 2u);
    EXPECT_EQ(share.Take(0), 9u); // [6, 10) is the longest left
    EXPECT_EQ(share.Take(2), 6u);
    EXPECT_EQ(share.Take(0), 5u); // [4, 6) and [7, 9) are as long: the first
    EXPECT_EQ(share.Take(1), 4u);
    EXPECT_EQ(share.Take(1), 8u);
    EXPECT_EQ(share.Take(2), 7u);
    EXPECT_EQ(share.Take(2), std::nullopt);
    EXPECT_EQ(share.Take(0), std::nullopt);
}

// Whatever the numbers, and workers that never come, every piece is handed
// out exactly once.
TEST(PieceShare, EveryPieceIsTakenExactlyOnce) {
    const struct {
        std::size_t Pieces, Workers, Coming;
    } cases[] = {{0, 1, 1},     {1, 1, 1},    {1, 4, 1}, {7, 3, 3},
                 {120, 15, 15}, {120, 15, 2}, {5, 8, 8}};
    for (const auto& c : cases) {
        TPieceShare share(c.Pieces, c.Workers);
        std::vector<std::vector<std::size_t>> taken(c.Coming);
        std::vector<std::thread> threads;
        for (std::size_t w = 0; w < c.Coming; ++w)
            threads.emplace_back([&, w] {
                while (const auto piece = share.Take(w))
                    taken[w].push_back(*piece);
            });
        for (std::thread& t : threads)
            t.join();
        std::multiset<std::size_t> all;
        for (const auto& pieces : taken)
            all.insert(pieces.begin(), pieces.end());
        EXPECT_EQ(all.size(), c.Pieces) << c.Pieces << " pieces, " << c.Workers << " workers";
        for (std::size_t i = 0; i < c.Pieces; ++i)
            EXPECT_EQ(all.count(i), 1u) << "piece " << i;
    }
}

} // namespace
