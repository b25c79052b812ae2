#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

// Hands the pieces [0, pieces) of a text out to workers [0, workers): each
// worker has a run of neighbouring pieces of its own, taken from the front,
// so that its reads go on through the file as one stream the kernel reads
// ahead; a worker whose run is done takes the last piece of the longest run
// left, so that none waits for a slow one. Safe to use from several threads.
class TPieceShare {
public:
    TPieceShare(std::size_t pieces, std::size_t workers);

    // The next piece for worker, or nothing once every piece is taken.
    std::optional<std::size_t> Take(std::size_t worker);

private:
    struct TRun {
        std::size_t Next;
        std::size_t End;
    };

    std::mutex mutex_;
    std::vector<TRun> runs_;
};
