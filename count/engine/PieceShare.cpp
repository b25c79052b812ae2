/*
 * Gives each worker a half-open run of piece numbers and shrinks the runs under one mutex, at the
 * front for the owner and at the back for others.
 */
#include "count/engine/PieceShare.h"

#include <algorithm>

TPieceShare::TPieceShare(std::size_t pieces, std::size_t workers) {
    workers = std::max<std::size_t>(workers, 1);
    runs_.reserve(workers);
    // Seven pieces for three workers give [0, 2), [2, 4) and [4, 7).
    for (std::size_t i = 0; i < workers; ++i)
        runs_.push_back({pieces * i / workers, pieces * (i + 1) / workers});
}

std::optional<std::size_t> TPieceShare::Take(std::size_t worker) {
    const std::lock_guard lock(mutex_);
    TRun& own = runs_[worker];
    if (own.Next < own.End) return own.Next++;
    auto longest = std::max_element(runs_.begin(), runs_.end(), [](const TRun& a, const TRun& b) {
        return a.End - a.Next < b.End - b.Next;
    });
    if (longest->Next == longest->End) return std::nullopt;
    return --longest->End;
}
