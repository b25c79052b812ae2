#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cli/SideBySide.h"
#include "cli/UntouchedAllocator.h"

// Sorts items by less on up to threads threads: a sample of them picks
// bounds that cut the items into as many ranges of about equal size, each
// thread puts its share of the items into their ranges, and each range is
// sorted on a thread of its own. The rows of a large tree are sorted in a
// few milliseconds instead of tens, with no step left to one thread.
template <class T, class Less> void ParallelSort(std::span<T> items, Less less, int threads) {
    // Below this a piece is sorted faster than a thread is started.
    constexpr std::size_t MinPieceItems = 16 * 1024;
    constexpr std::size_t MostPieces = 1024;
    constexpr std::size_t SamplePerPiece = 64;
    const std::size_t n = items.size();
    const std::size_t pieces = std::clamp<std::size_t>(
        n / MinPieceItems, 1, std::min(MostPieces, static_cast<std::size_t>(std::max(threads, 1))));
    if (pieces == 1) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    // Bounds from items spread evenly over all of them.
    std::vector<T> sample;
    for (std::size_t i = 0; i < pieces * SamplePerPiece; ++i)
        sample.push_back(items[n / (pieces * SamplePerPiece) * i]);
    std::sort(sample.begin(), sample.end(), less);
    std::vector<T> bounds;
    for (std::size_t p = 1; p < pieces; ++p)
        bounds.push_back(sample[p * SamplePerPiece]);

    // Each share's count of items per range, then where each share's items
    // of each range go.
    const auto share = [&](std::size_t s) { return n * s / pieces; };
    std::vector<uint16_t> rangeOf(n);
    std::vector<std::size_t> counts(pieces * pieces);
    SideBySide(pieces, [&](std::size_t s) {
        // Counted apart from the other shares' counts, which share its cache lines.
        std::vector<std::size_t> own(pieces);
        for (std::size_t i = share(s); i < share(s + 1); ++i) {
            const auto range = static_cast<uint16_t>(
                std::upper_bound(bounds.begin(), bounds.end(), items[i], less) - bounds.begin());
            rangeOf[i] = range;
            ++own[range];
        }
        std::copy(own.begin(), own.end(), counts.begin() + static_cast<std::ptrdiff_t>(s * pieces));
    });
    std::vector<std::size_t> to(pieces * pieces), rangeFrom(pieces + 1);
    std::size_t at = 0;
    for (std::size_t r = 0; r < pieces; ++r) {
        rangeFrom[r] = at;
        for (std::size_t s = 0; s < pieces; ++s) {
            to[s * pieces + r] = at;
            at += counts[s * pieces + r];
        }
    }
    rangeFrom[pieces] = n;
    TFilledVector<T> placed(n);
    SideBySide(pieces, [&](std::size_t s) {
        std::vector<std::size_t> next(to.begin() + static_cast<std::ptrdiff_t>(s * pieces),
                                      to.begin() + static_cast<std::ptrdiff_t>((s + 1) * pieces));
        for (std::size_t i = share(s); i < share(s + 1); ++i)
            placed[next[rangeOf[i]]++] = items[i];
    });
    SideBySide(pieces, [&](std::size_t r) {
        const auto begin = placed.begin() + static_cast<std::ptrdiff_t>(rangeFrom[r]);
        const auto end = placed.begin() + static_cast<std::ptrdiff_t>(rangeFrom[r + 1]);
        std::sort(begin, end, less);
        std::copy(begin, end, items.begin() + static_cast<std::ptrdiff_t>(rangeFrom[r]));
    });
}
