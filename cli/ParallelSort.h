#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "cli/SideBySide.h"

// Sorts items by less on up to threads threads: pieces side by side, then
// pairs of sorted pieces merged side by side until one is left. The rows of a
// large tree are sorted in a few milliseconds instead of tens.
template <class T, class Less> void ParallelSort(std::span<T> items, Less less, int threads) {
    // Below this a piece is sorted faster than a thread is started.
    constexpr std::size_t MinPieceItems = 16 * 1024;
    const std::size_t pieces = std::clamp<std::size_t>(
        items.size() / MinPieceItems, 1, static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<std::size_t> bounds;
    for (std::size_t i = 0; i <= pieces; ++i)
        bounds.push_back(items.size() * i / pieces);
    SideBySide(pieces, [&](std::size_t p) {
        std::sort(items.begin() + bounds[p], items.begin() + bounds[p + 1], less);
    });
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged;
        for (std::size_t i = 0; i + 1 < bounds.size(); i += 2)
            merged.push_back(bounds[i]);
        merged.push_back(bounds.back());
        SideBySide((bounds.size() - 1) / 2, [&](std::size_t m) {
            std::inplace_merge(items.begin() + bounds[2 * m], items.begin() + bounds[2 * m + 1],
                               items.begin() + bounds[2 * m + 2], less);
        });
        bounds = std::move(merged);
    }
}
