#include "diff/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace {

// Myers' search from both ends towards the middle: Forward[k] is the furthest
// old line reached on diagonal k (old minus new) with d changes from the
// start, Backward[k] the nearest one reached from the end. Where the two
// meet, the middle snake splits the stretch into two halves of about d
// changes each.
class TSearch {
public:
    TSearch(std::span<const uint32_t> a, std::span<const uint32_t> b, uint64_t work)
        : a_(a), b_(b), work_(work) {
        // A diagonal lies within the old minus the new size of a stretch plus
        // half their sum, and a step, from 0.
        offset_ = static_cast<std::ptrdiff_t>(2 * (a.size() + b.size()) + 4);
        forward_.resize(2 * static_cast<std::size_t>(offset_) + 1);
        backward_.resize(forward_.size());
    }

    TLineDiff Run() {
        Compare(0, a_.size(), 0, b_.size());
        return std::move(diff_);
    }

private:
    struct TSnake {
        std::size_t X0, Y0, X1, Y1; // the matching run from (X0, Y0) to (X1, Y1)
        bool Found;
    };

    void Replace(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
        if (!diff_.Blocks.empty()) {
            TReplacedBlock& last = diff_.Blocks.back();
            if (last.OldBegin + last.OldCount == aLo && last.NewBegin + last.NewCount == bLo) {
                last.OldCount += aHi - aLo;
                last.NewCount += bHi - bLo;
                return;
            }
        }
        diff_.Blocks.push_back({aLo, aHi - aLo, bLo, bHi - bLo});
    }

    void Compare(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
        while (aLo < aHi && bLo < bHi && a_[aLo] == b_[bLo]) {
            ++aLo;
            ++bLo;
        }
        while (aLo < aHi && bLo < bHi && a_[aHi - 1] == b_[bHi - 1]) {
            --aHi;
            --bHi;
        }
        if (aLo == aHi || bLo == bHi) {
            if (aLo != aHi || bLo != bHi) Replace(aLo, aHi, bLo, bHi);
            return;
        }
        const TSnake s = MiddleSnake(aLo, aHi, bLo, bHi);
        if (!s.Found) {
            diff_.Approximate = true;
            Replace(aLo, aHi, bLo, bHi);
            return;
        }
        Compare(aLo, s.X0, bLo, s.Y0);
        Compare(s.X1, aHi, s.Y1, bHi);
    }

    std::ptrdiff_t& F(std::ptrdiff_t k) { return forward_[static_cast<std::size_t>(k + offset_)]; }
    std::ptrdiff_t& B(std::ptrdiff_t k) { return backward_[static_cast<std::size_t>(k + offset_)]; }

    // Both stretches are non-empty and differ at both ends, so at least two
    // changes separate them.
    TSnake MiddleSnake(std::size_t aLo, std::size_t aHi, std::size_t bLo, std::size_t bHi) {
        const auto* a = a_.data() + aLo;
        const auto* b = b_.data() + bLo;
        const auto n = static_cast<std::ptrdiff_t>(aHi - aLo);
        const auto m = static_cast<std::ptrdiff_t>(bHi - bLo);
        const std::ptrdiff_t delta = n - m;
        const bool odd = (delta & 1) != 0;
        F(1) = 0;
        B(delta + 1) = n + 1;
        auto at = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
            return TSnake{aLo + static_cast<std::size_t>(x), bLo + static_cast<std::size_t>(y), 0,
                          0, true};
        };
        for (std::ptrdiff_t d = 0; d <= (n + m + 1) / 2; ++d) {
            if (work_ < static_cast<uint64_t>(2 * d + 1) * 2) return {0, 0, 0, 0, false};
            work_ -= static_cast<uint64_t>(2 * d + 1) * 2;
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                std::ptrdiff_t x =
                    (k == -d || (k != d && F(k - 1) < F(k + 1))) ? F(k + 1) : F(k - 1) + 1;
                std::ptrdiff_t y = x - k;
                const std::ptrdiff_t x0 = x, y0 = y;
                while (x < n && y < m && a[x] == b[y]) {
                    ++x;
                    ++y;
                }
                F(k) = x;
                if (odd && k >= delta - (d - 1) && k <= delta + (d - 1) && x >= B(k)) {
                    TSnake s = at(x0, y0);
                    s.X1 = aLo + static_cast<std::size_t>(x);
                    s.Y1 = bLo + static_cast<std::size_t>(y);
                    return s;
                }
            }
            for (std::ptrdiff_t k = -d; k <= d; k += 2) {
                const std::ptrdiff_t c = delta + k;
                std::ptrdiff_t x = k == -d                              ? B(c + 1) - 1
                                   : k == d || B(c - 1) <= B(c + 1) - 1 ? B(c - 1)
                                                                        : B(c + 1) - 1;
                std::ptrdiff_t y = x - c;
                const std::ptrdiff_t x1 = x, y1 = y;
                while (x > 0 && y > 0 && a[x - 1] == b[y - 1]) {
                    --x;
                    --y;
                }
                B(c) = x;
                if (!odd && c >= -d && c <= d && x <= F(c)) {
                    TSnake s = at(x, y);
                    s.X1 = aLo + static_cast<std::size_t>(x1);
                    s.Y1 = bLo + static_cast<std::size_t>(y1);
                    return s;
                }
            }
        }
        return {0, 0, 0, 0, false}; // not reached: the two searches always meet
    }

    std::span<const uint32_t> a_, b_;
    uint64_t work_;
    std::vector<std::ptrdiff_t> forward_, backward_;
    std::ptrdiff_t offset_ = 0;
    TLineDiff diff_;
};

} // namespace

TLineDiff DiffLines(std::span<const uint32_t> oldLines, std::span<const uint32_t> newLines,
                    uint64_t work) {
    return TSearch(oldLines, newLines, work).Run();
}
