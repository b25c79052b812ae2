#include "cli/TreeCount.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "cli/BlockList.h"
#include "cli/FileCounter.h"
#include "cli/ParallelSort.h"
#include "cli/Progress.h"
#include "cli/SideBySide.h"
#include "cli/WorkQueue.h"
#include "count/engine/CountingThread.h"

namespace {

// Files go to the threads in batches: handing them over costs a wake-up
// each, far more than counting a small file. A thread gives the rest of its
// batch back for idle threads when a file is large, or once the walk has
// ended, so a few large files and the last batches are still counted in
// parallel.
constexpr std::size_t BatchFiles = 256;
// Enough queued batches that no thread waits for the walk, few enough to count
// for nothing in memory.
constexpr std::size_t QueuedPerJob = 4;

using TBatch = std::vector<TWalkFile>;
using TQueue = TWorkQueue<TBatch, TWalkDirectory>;

// What one thread keeps of the files it counted, in blocks that never move.
struct TCountedFiles {
    TBlockList<TCountedRow> Rows;
    TBlockList<TRowKey> Keys;
    TTextPool Texts;

    void Add(const TWalkFile& file, const TLineCounts& counts,
             const std::optional<std::string>& error, const std::optional<TFileId>& id) {
        TCountedRow row;
        row.Name = Texts.Add(file.Path);
        row.Code = file.Code;
        row.Counts = counts;
        if (error) row.Error = Texts.Add(*error);
        Rows.Push(row);
        Keys.Push({id.value_or(TFileId{}), file.Arg, id.has_value(), file.Named, file.ViaLink});
    }
};

// One thread of the count: its counter, what it counted, and the walk it
// takes directories on with, whose files it gathers into batches.
class TCountingJob {
public:
    TCountingJob(const TWalkSettings& walk, const TCountOptions& options, int jobs, TQueue& queue,
                 TProgress& progress, std::mutex& errorsMutex, std::vector<TWalkError>& errors)
        : queue_(queue), progress_(progress), counter_(options, jobs),
          walk_(
              walk, [this](TWalkFile&& file) { Found(std::move(file)); },
              [&errorsMutex, &errors](TWalkError&& error) {
                  std::lock_guard lock(errorsMutex);
                  errors.push_back(std::move(error));
              },
              [&queue](TWalkDirectory&& directory) { queue.PushDirectory(std::move(directory)); }) {
    }

    TTreeWalk& Walk() { return walk_; }
    TCountedFiles& Counted() { return counted_; }

    // Takes work from the queue until there is none.
    void Work() {
        while (std::optional<TQueue::TItem> item = queue_.Pop()) {
            if (TBatch* batch = std::get_if<TBatch>(&*item)) {
                Count(*batch);
            } else {
                walk_.WalkDeeper(std::get<TWalkDirectory>(std::move(*item)));
                // The last files of a directory are counted by whoever walked
                // it, without a hand-over.
                TBatch rest = std::exchange(batch_, {});
                Count(rest);
            }
            queue_.Done(*item);
        }
    }

    // Hands on the batch of files found but not yet handed on.
    void HandOnRest() {
        if (!batch_.empty()) queue_.PushBack(std::exchange(batch_, {}));
    }

    void Count(TBatch& batch);

private:
    // A full batch goes to a thread that has nothing to do; while every
    // thread is busy, the walk counts its own files, so it never runs ahead
    // of the counting and what it found stays close at hand.
    void Found(TWalkFile&& file) {
        batch_.push_back(std::move(file));
        if (batch_.size() < BatchFiles) return;
        TBatch full = std::exchange(batch_, {});
        if (queue_.SomeoneWaits()) {
            queue_.PushBack(std::move(full));
        } else {
            Count(full);
        }
    }

    TQueue& queue_;
    TProgress& progress_;
    TFileCounter counter_;
    TCountedFiles counted_;
    TTreeWalk walk_;
    TBatch batch_;
};

void TCountingJob::Count(TBatch& batch) {
    uint64_t bytes = 0;
    // Small files are read in groups: the group's counts, and the files of
    // batch they are of.
    std::array<std::optional<TCountedFile>, TFileCounter::GroupFiles> group;
    std::size_t groupFrom = 0, groupEnd = 0;
    // Gives back the files after the first from for idle threads: all of them
    // after a large file, otherwise once the walk has ended half of them.
    auto shareRest = [&](std::size_t from, bool large) {
        from = std::max(from, groupEnd);
        if ((!large && !queue_.WalkEnded()) || from >= batch.size() || !queue_.SomeoneWaits())
            return;
        const std::size_t keep = large ? from : from + (batch.size() - from) / 2;
        queue_.PushBack(TBatch(std::make_move_iterator(batch.begin() + keep),
                               std::make_move_iterator(batch.end())));
        batch.resize(keep);
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i >= groupEnd && counter_.Groups(batch[i])) {
            shareRest(i + 1, false);
            std::size_t n = 1;
            while (n < group.size() && i + n < batch.size() && counter_.Groups(batch[i + n]))
                ++n;
            group.fill(std::nullopt);
            counter_.CountGroup(std::span(batch).subspan(i, n), group);
            groupFrom = i;
            groupEnd = i + n;
        }
        const TWalkFile& file = batch[i];
        if (i < groupEnd && group[i - groupFrom]) {
            const TCountedFile& result = *group[i - groupFrom];
            counted_.Add(file, result.Counts, result.Error, result.Id);
            bytes += result.Bytes;
        } else if (file.Read && !file.Error) {
            const TCountedFile result = counter_.Count(file, [&](uint64_t size) {
                shareRest(i + 1, size >= TFileCounter::LargeFileBytes);
            });
            counted_.Add(file, result.Counts, result.Error, result.Id ? result.Id : file.Id);
            bytes += result.Bytes;
        } else {
            counted_.Add(file, {}, file.Error, file.Id);
        }
    }
    if (!batch.empty()) progress_.FilesCounted(batch.size(), bytes);
}

// Every job's rows and keys by one index over all of them, job by job.
class TAllCounted {
public:
    explicit TAllCounted(const std::vector<std::unique_ptr<TCountingJob>>& jobs) {
        first_.push_back(0);
        for (const auto& job : jobs) {
            of_.push_back(&job->Counted());
            first_.push_back(first_.back() + job->Counted().Rows.Size());
        }
    }

    std::size_t Size() const { return first_.back(); }
    const TCountedRow& Row(std::size_t i) const {
        const std::size_t j = JobOf(i);
        return of_[j]->Rows[i - first_[j]];
    }
    const TRowKey& Key(std::size_t i) const {
        const std::size_t j = JobOf(i);
        return of_[j]->Keys[i - first_[j]];
    }

private:
    // The last job whose first index is i or before it.
    std::size_t JobOf(std::size_t i) const {
        return static_cast<std::size_t>(std::upper_bound(first_.begin() + 1, first_.end(), i) -
                                        first_.begin()) -
               1;
    }

    std::vector<const TCountedFiles*> of_;
    std::vector<std::size_t> first_; // the index of each job's first row, then the number of all
};

void PutInOrder(TTreeCount& count, const std::vector<std::unique_ptr<TCountingJob>>& jobs);

} // namespace

TTreeCount CountTree(const std::vector<std::string>& paths, const TWalkSettings& walk,
                     const TCountOptions& options, int jobs, TProgress& progress) {
    // With links followed the walk goes on this thread, in its own order, and
    // the others count; otherwise every thread walks and counts.
    const bool walkTogether = !walk.FollowLinks;
    TQueue queue(QueuedPerJob * static_cast<std::size_t>(jobs));
    TTreeCount result;
    std::mutex errorsMutex;
    const auto newJob = [&] {
        return std::make_unique<TCountingJob>(walk, options, jobs, queue, progress, errorsMutex,
                                              result.Errors);
    };
    std::vector<std::unique_ptr<TCountingJob>> countingJobs;
    countingJobs.push_back(newJob()); // this thread's
    TCountingJob& own = *countingJobs.front();
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&](TCountingJob& job) {
        try {
            job.Work();
        } catch (...) {
            // Short of memory for a row, or for the walk: the count cannot
            // be completed.
            {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
            queue.Abandon();
        }
    };
    std::vector<TCountingThread> threads;
    const int started = walkTogether ? jobs - 1 : jobs;
    threads.reserve(static_cast<std::size_t>(std::max(started, 0)));
    for (int j = 0; j < started; ++j) {
        try {
            countingJobs.push_back(newJob());
            TCountingJob& job = *countingJobs.back();
            threads.emplace_back([&work, &job] { work(job); });
        } catch (const std::exception&) {
            // Short of memory or of threads: the ones started do the work, and
            // without any the walk counts each batch itself.
            break;
        }
    }
    auto joinThreads = [&] {
        for (TCountingThread& t : threads)
            t.Join();
    };

    try {
        if (walkTogether) {
            own.Walk().Walk(paths);
            own.HandOnRest();
        } else {
            TBatch batch;
            TTreeWalk(
                walk,
                [&](TWalkFile&& file) {
                    batch.push_back(std::move(file));
                    if (batch.size() < BatchFiles) return;
                    if (threads.empty()) {
                        own.Count(batch);
                        batch.clear();
                        return;
                    }
                    queue.Push(std::exchange(batch, {}));
                    if (queue.Abandoned()) throw std::bad_alloc();
                },
                [&](TWalkError&& error) {
                    std::lock_guard lock(errorsMutex);
                    result.Errors.push_back(std::move(error));
                })
                .Walk(paths);
            if (!batch.empty()) queue.PushBack(std::move(batch));
        }
    } catch (...) {
        queue.Abandon();
        joinThreads();
        throw;
    }
    queue.Close();
    work(own);
    joinThreads();
    if (failure) std::rethrow_exception(failure);
    // The threads' heaps keep what their walks freed: it goes back before the
    // rows are put together, sorted and written.
    ::malloc_trim(0);
    result.Jobs = static_cast<int>(threads.size()) + 1;

    PutInOrder(result, countingJobs);
    return result;
}

namespace {

// Eight bytes of text from byte from on as one number that orders as the
// bytes do (zeros past the end, which no path holds).
uint64_t BytesAt(std::string_view text, std::size_t from) {
    uint64_t value = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        value = value << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return value;
}

// The places of the rows in the default order: by PATH, then by name. The
// names below one PATH share a long beginning, and the rows lie far apart
// in memory, so each is sorted by the sixteen bytes after that beginning
// kept beside it; only names alike in those bytes are compared whole.
TFilledVector<uint32_t> DefaultOrder(const TAllCounted& all, int threads) {
    // Per PATH: a name, and how many bytes all its names share.
    using TShared = std::vector<std::pair<std::string_view, std::size_t>>;
    const auto commonLength = [](std::string_view a, std::string_view b, std::size_t most) {
        std::size_t n = 0;
        while (n < most && n < a.size() && n < b.size() && a[n] == b[n])
            ++n;
        return n;
    };
    // Rows in pieces side by side, then the pieces' findings together.
    const std::size_t pieces = std::clamp<std::size_t>(
        all.Size() / (16 * 1024), 1, static_cast<std::size_t>(std::max(threads, 1)));
    const auto bound = [&](std::size_t p) { return all.Size() * p / pieces; };
    std::vector<TShared> sharedOf(pieces);
    SideBySide(pieces, [&](std::size_t p) {
        TShared& shared = sharedOf[p];
        for (std::size_t i = bound(p); i < bound(p + 1); ++i) {
            if (all.Key(i).Arg >= shared.size())
                shared.resize(all.Key(i).Arg + 1, {{}, std::string::npos});
            auto& [first, common] = shared[all.Key(i).Arg];
            const std::string_view name = all.Row(i).Name;
            if (common == std::string::npos) first = name;
            common = commonLength(name, first, common);
        }
    });
    TShared shared;
    for (const TShared& piece : sharedOf) {
        if (piece.size() > shared.size()) shared.resize(piece.size(), {{}, std::string::npos});
        for (std::size_t arg = 0; arg < piece.size(); ++arg) {
            const auto& [first, common] = piece[arg];
            if (common == std::string::npos) continue;
            auto& [allFirst, allCommon] = shared[arg];
            if (allCommon == std::string::npos) allFirst = first;
            allCommon = std::min(common, commonLength(first, allFirst, allCommon));
        }
    }
    struct TKey {
        uint32_t Arg;
        uint32_t Row;
        uint64_t High, Low;
    };
    TFilledVector<TKey> sorted(all.Size());
    SideBySide(pieces, [&](std::size_t p) {
        for (std::size_t i = bound(p); i < bound(p + 1); ++i) {
            const std::size_t from = shared[all.Key(i).Arg].second;
            sorted[i] = {all.Key(i).Arg, static_cast<uint32_t>(i), BytesAt(all.Row(i).Name, from),
                         BytesAt(all.Row(i).Name, from + 8)};
        }
    });
    ParallelSort(
        std::span(sorted),
        [&](const TKey& a, const TKey& b) {
            if (a.Arg != b.Arg) return a.Arg < b.Arg;
            if (a.High != b.High) return a.High < b.High;
            if (a.Low != b.Low) return a.Low < b.Low;
            const std::size_t from = shared[a.Arg].second + 16;
            const std::string_view x = all.Row(a.Row).Name, y = all.Row(b.Row).Name;
            const int order =
                x.substr(std::min(from, x.size())).compare(y.substr(std::min(from, y.size())));
            return order != 0 ? order < 0 : a.Row < b.Row;
        },
        threads);
    TFilledVector<uint32_t> order(all.Size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = sorted[i].Row;
    return order;
}

// A file id's hash: inodes a fixed step apart spread over all its bits too.
uint64_t HashOf(const TFileId& id) {
    const uint64_t mixed = (static_cast<uint64_t>(id.Ino) * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<uint64_t>(id.Dev) * 0xC2B2AE3D27D4EB4Full);
    return (mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ull;
}

// Which rows, at their places in order, another row of the same file keeps
// its place before: each file keeps its best row by rank, of equals the
// first in order. The files are shared out by the top bits of their ids'
// hashes, each share looked up side by side in a table of its own with
// twice as many places as rows, open to the next place on a clash.
std::vector<uint8_t> DroppedRows(const TAllCounted& all, const TFilledVector<uint32_t>& order,
                                 std::size_t pieces) {
    const auto rank = [](const TRowKey& k) { return uint32_t{!k.Named} * 2 + uint32_t{k.ViaLink}; };
    int shareBits = 0;
    while ((std::size_t{2} << shareBits) <= pieces)
        ++shareBits;
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * order.size() >> shareBits)
        ++bits;
    TFilledVector<uint64_t> hashes(order.size());
    const auto bound = [&](std::size_t p) { return order.size() * p / pieces; };
    SideBySide(pieces, [&](std::size_t p) {
        for (std::size_t at = bound(p); at < bound(p + 1); ++at)
            hashes[at] = HashOf(all.Key(order[at]).Id);
    });
    std::vector<uint8_t> dropped(order.size());
    const std::size_t places = std::size_t{1} << bits;
    SideBySide(std::size_t{1} << shareBits, [&](std::size_t share) {
        constexpr uint32_t Free = UINT32_MAX;
        std::vector<uint32_t> best(places, Free); // places in order
        for (uint32_t at = 0; at < order.size(); ++at) {
            if (shareBits > 0 && hashes[at] >> (64 - shareBits) != share) continue;
            const TRowKey& k = all.Key(order[at]);
            if (!k.HasId) continue;
            std::size_t place = static_cast<std::size_t>(hashes[at] << shareBits >> (64 - bits));
            while (best[place] != Free && all.Key(order[best[place]]).Id != k.Id)
                place = (place + 1) & (places - 1);
            if (best[place] == Free) {
                best[place] = at;
            } else if (rank(k) < rank(all.Key(order[best[place]]))) {
                dropped[best[place]] = 1;
                best[place] = at;
            } else {
                dropped[at] = 1;
            }
        }
    });
    return dropped;
}

// What item(i) gives for the places order gives, but for those dropped, put
// together side by side.
template <class T, class Item>
TFilledVector<T> InOrder(const TFilledVector<uint32_t>& order, const std::vector<uint8_t>& dropped,
                         const std::vector<std::size_t>& from, std::size_t pieces,
                         const Item& item) {
    TFilledVector<T> out(from.back());
    SideBySide(pieces, [&](std::size_t p) {
        std::size_t to = from[p];
        for (std::size_t at = order.size() * p / pieces; at < order.size() * (p + 1) / pieces;
             ++at) {
            if (!dropped[at]) out[to++] = item(order[at]);
        }
    });
    return out;
}

// The rows and PATHs of every job in the default order, each file once; the
// jobs' blocks let go as soon as they are copied.
void PutInOrder(TTreeCount& count, const std::vector<std::unique_ptr<TCountingJob>>& jobs) {
    const TAllCounted all(jobs);
    for (const auto& job : jobs)
        count.Texts.Take(std::move(job->Counted().Texts));
    const TFilledVector<uint32_t> order = DefaultOrder(all, count.Jobs);
    const std::size_t pieces = std::clamp<std::size_t>(
        all.Size() / (16 * 1024), 1, static_cast<std::size_t>(std::max(count.Jobs, 1)));
    const std::vector<uint8_t> dropped = DroppedRows(all, order, pieces);

    // Where each piece's rows kept go, then the PATHs and rows in order.
    std::vector<std::size_t> from(pieces + 1);
    SideBySide(pieces, [&](std::size_t p) {
        from[p + 1] = static_cast<std::size_t>(std::count(
            dropped.begin() + static_cast<std::ptrdiff_t>(order.size() * p / pieces),
            dropped.begin() + static_cast<std::ptrdiff_t>(order.size() * (p + 1) / pieces),
            uint8_t{0}));
    });
    for (std::size_t p = 0; p < pieces; ++p)
        from[p + 1] += from[p];
    count.Args = InOrder<uint32_t>(order, dropped, from, pieces,
                                   [&](std::size_t i) { return all.Key(i).Arg; });
    for (const auto& job : jobs)
        job->Counted().Keys.Clear();
    count.Rows = InOrder<TCountedRow>(order, dropped, from, pieces,
                                      [&](std::size_t i) { return all.Row(i); });
    for (const auto& job : jobs)
        job->Counted().Rows.Clear();
}

} // namespace
