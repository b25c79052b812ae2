#include "count/engine/PieceCount.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "count/engine/CountingThread.h"
#include "count/engine/PieceShare.h"
#include "count/engine/TextCounter.h"

namespace {

// While the counter from inside a comment still differs from the one from
// outside, both are fed in slices this small, so that the second is dropped
// soon after the two agree.
constexpr std::size_t CompareSlice = 16 * 1024;

constexpr uint64_t NoEnd = std::numeric_limits<uint64_t>::max();

TLineCounts Difference(const TLineCounts& a, const TLineCounts& b) {
    return {a.Executable - b.Executable, a.Comment - b.Comment, a.Other - b.Other};
}

// One piece's counts for a start outside ([0]) and, where lines can start
// inside one, inside a comment ([1]), and where the next piece starts after
// each. A piece whose start turns out to be neither is counted again from it.
struct TPiece {
    TLineStart Starts[2] = {OutsideStart, CommentStart};
    TLineCounts Counts[2];
    TLineStart Ends[2];
    bool Ended = false; // a Ctrl-Z ended the text in this piece
    std::optional<std::string> Error;
};

// Feeds one piece to a counter from one start and, when asked, to one from a
// second start, until the two agree on all to come.
class TPieceCounter {
public:
    TPieceCounter(TClassifier classifier, const TCountOptions& options, const TLineStart& first,
                  const std::optional<TLineStart>& second)
        : first_(classifier, options, first) {
        if (second) second_ = std::make_unique<TTextCounter>(classifier, options, *second);
    }

    // Returns false once Ctrl-Z has ended the text.
    bool Feed(std::string_view bytes) {
        while (second_ && !bytes.empty()) {
            const std::string_view slice = bytes.substr(0, CompareSlice);
            bytes.remove_prefix(slice.size());
            const bool more = first_.Feed(slice);
            second_->Feed(slice);
            if (second_->SameFutureAs(first_)) {
                secondAhead_ = Difference(second_->CountsSoFar(), first_.CountsSoFar());
                second_.reset();
            }
            if (!more) return false;
        }
        return bytes.empty() || first_.Feed(bytes);
    }

    void Finish(TPiece& piece) {
        piece.Counts[0] = first_.Finish();
        piece.Ends[0] = first_.EndState();
        if (second_) {
            piece.Counts[1] = second_->Finish();
            piece.Ends[1] = second_->EndState();
        } else {
            piece.Counts[1] = piece.Counts[0];
            piece.Counts[1] += secondAhead_;
            piece.Ends[1] = piece.Ends[0];
        }
    }

private:
    TTextCounter first_;
    std::unique_ptr<TTextCounter> second_;
    TLineCounts secondAhead_; // what the second counted beyond the first
};

// Counts the piece from the first line start at or after begin to the first
// at or after end (the text's end for NoEnd): it starts behind the first line
// feed at or after begin - 1 and ends with the first at or after end - 1.
// Counted from piece.Starts[0] and, with both, from piece.Starts[1] too.
void CountPiece(const TRangeReader& read, uint64_t begin, uint64_t end, TClassifier classifier,
                const TCountOptions& options, bool both, TPiece& piece) {
    if (!both) piece.Starts[1] = piece.Starts[0];
    TPieceCounter counter(classifier, options, piece.Starts[0],
                          both ? std::optional<TLineStart>(piece.Starts[1]) : std::nullopt);
    const uint64_t lastLineFeed = end == NoEnd ? NoEnd : end - 1; // where the piece may end
    uint64_t at = begin > 0 ? begin - 1 : 0;                      // offset of the next block
    bool started = begin == 0;
    auto consume = [&](std::string_view block) {
        const uint64_t blockAt = at;
        at += block.size();
        if (!started) {
            const auto* lf =
                static_cast<const char*>(std::memchr(block.data(), '\n', block.size()));
            const uint64_t lfAt = lf ? blockAt + static_cast<uint64_t>(lf - block.data()) : at;
            // No line starts in this piece: the one before counts up to the next.
            if (lfAt >= lastLineFeed) return false;
            if (!lf) return true;
            started = true;
            block.remove_prefix(static_cast<std::size_t>(lf - block.data()) + 1);
        }
        const uint64_t dataAt = at - block.size();
        if (lastLineFeed != NoEnd && at > lastLineFeed) {
            const std::size_t from =
                static_cast<std::size_t>(lastLineFeed > dataAt ? lastLineFeed - dataAt : 0);
            const std::size_t lf = block.find('\n', from);
            if (lf != std::string_view::npos) {
                piece.Ended = !counter.Feed(block.substr(0, lf + 1));
                return false;
            }
        }
        piece.Ended = !counter.Feed(block);
        return !piece.Ended;
    };
    bool done = false;
    const TBlockConsumer consumeUntilDone = [&](std::string_view block) {
        done = !consume(block);
        return !done;
    };
    try {
        // Read up to end first, and on only while the last line runs past it:
        // nothing beyond is read in vain.
        piece.Error = read(at, end, consumeUntilDone);
        if (!piece.Error && !done && end != NoEnd && at == end)
            piece.Error = read(at, NoEnd, consumeUntilDone);
        counter.Finish(piece);
    } catch (const std::exception& e) {
        piece.Error = ReasonOf(e);
    }
}

} // namespace

TFileCount CountInPieces(const TRangeReader& read, uint64_t size, TClassifier classifier,
                         const TCountOptions& options, std::span<const uint64_t> splits,
                         int threads) {
    std::vector<uint64_t> bounds{0};
    for (uint64_t split : splits) {
        if (split > bounds.back() && split < size) bounds.push_back(split);
    }
    std::vector<TPiece> pieces(bounds.size());
    // Every piece but the first is counted from outside and from inside a
    // comment at once, where a line can start inside one.
    const bool bothStarts = TTextCounter::HasCommentsAcrossLines(classifier);
    // Nothing may leave a piece's thread: short of memory for its counters,
    // the piece says so.
    auto count = [&](std::size_t i, bool both) {
        try {
            const uint64_t end = i + 1 < bounds.size() ? bounds[i + 1] : NoEnd;
            CountPiece(read, bounds[i], end, classifier, options, both && i > 0, pieces[i]);
        } catch (const std::exception& e) {
            pieces[i].Error = ReasonOf(e);
        }
    };

    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), pieces.size());
    TPieceShare share(pieces.size(), workers);
    auto countTaken = [&](std::size_t worker) {
        while (const std::optional<std::size_t> i = share.Take(worker))
            count(*i, bothStarts);
    };
    std::vector<TCountingThread> started;
    try {
        started.reserve(workers - 1);
        for (std::size_t worker = 1; worker < workers; ++worker)
            started.emplace_back([&countTaken, worker] { countTaken(worker); });
    } catch (const std::exception&) {
        // No thread (or no room) to spare: the pieces of those not started
        // are taken by the others.
    }
    countTaken(0);
    for (TCountingThread& t : started)
        t.Join();

    TFileCount result;
    TLineStart start;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        TPiece& piece = pieces[i];
        if (!piece.Error && start != piece.Starts[0] && start != piece.Starts[1]) {
            // Rarely a piece starts inside a literal or another kind of
            // comment: counted again from there.
            piece = TPiece{};
            piece.Starts[0] = start;
            count(i, false);
        }
        if (piece.Error) {
            result = {{}, piece.Error};
            return result;
        }
        const int which = start == piece.Starts[0] ? 0 : 1;
        result.Counts += piece.Counts[which];
        if (piece.Ended) break;
        start = piece.Ends[which];
    }
    return result;
}
