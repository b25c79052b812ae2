/*
 * Checks ParallelSort against std::sort, item by item. The nested loops build an input for each
 * mix of size, number of distinct keys and shape, and std::sort puts one copy in order as the
 * reference. Each thread count then sorts a fresh copy in place, so no run starts from items that
 * an earlier run has ordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "cli/ParallelSort.h"

namespace {

// Sorted on any number of threads as on one, for inputs that cut into ranges
// evenly and those that do not: random, few distinct keys, all equal, sorted
// and reversed, of sizes around the piece size.
TEST(ParallelSort, SortsAsOneThreadDoesWhateverTheKeys) {
    struct TItem {
        uint32_t Key, Place;
    };
    // Place is the item's index before sorting, so no two items compare equal and just one order
    // is right. By Key alone, ties could fall differently in the two sorts.
    const auto less = [](const TItem& a, const TItem& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Place < b.Place;
    };
    std::mt19937 random(11);
    for (const std::size_t n :
         {std::size_t{1000}, std::size_t{16 * 1024 * 3 + 17}, std::size_t{200000}}) {
        for (const uint32_t distinct : {0u, 1u, 3u, 1000u}) {
            for (const int shape : {0, 1, 2}) {
                std::vector<TItem> items(n);
                for (std::size_t i = 0; i < n; ++i) {
                    // Zero means keys from the full range and must not reach the modulo. With 1,
                    // each key is 0.
                    const uint32_t key = distinct == 0 ? random() : random() % distinct;
                    items[i] = {shape == 0 ? key : static_cast<uint32_t>(i),
                                static_cast<uint32_t>(i)};
                    // Reversed keys run from n down to 1.
                    if (shape == 2) items[i].Key = static_cast<uint32_t>(n - i);
                }
                std::vector<TItem> expected = items;
                std::sort(expected.begin(), expected.end(), less);
                for (const int threads : {1, 2, 7, 16}) {
                    std::vector<TItem> sorted = items;
                    ParallelSort(std::span(sorted), less, threads);
                    ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), expected.begin(),
                                           expected.end(),
                                           [](const TItem& a, const TItem& b) {
                                               return a.Key == b.Key && a.Place == b.Place;
                                           }))
                        << n << " items, " << distinct << " keys, shape " << shape << ", "
                        << threads << " threads";
                }
            }
        }
    }
}

} // namespace
