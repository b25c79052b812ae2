#include "cli/TreeCount.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>
#include <tuple>
#include <utility>

#include "cli/BlockList.h"
#include "cli/FileCounter.h"
#include "cli/Progress.h"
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
// A file that takes a thread some milliseconds.
constexpr uint64_t LargeFileBytes = 1 << 20;

using TBatch = std::vector<TWalkFile>;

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

} // namespace

TTreeCount CountTree(const std::vector<std::string>& paths, const TWalkSettings& walk,
                     const TCountOptions& options, int jobs, TProgress& progress) {
    TWorkQueue<TBatch> queue(QueuedPerJob * static_cast<std::size_t>(jobs));
    std::vector<TCountedFiles> countedOfJob(static_cast<std::size_t>(jobs));
    auto countBatch = [&](TBatch& batch, TFileCounter& counter, TCountedFiles& counted) {
        uint64_t bytes = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const TWalkFile& file = batch[i];
            // After a large file all the rest goes back, after any other
            // once the walk has ended half of it, to be shared out again.
            auto opened = [&](uint64_t size) {
                const bool large = size >= LargeFileBytes;
                if ((!large && !queue.Closed()) || i + 1 == batch.size() || !queue.SomeoneWaits())
                    return;
                const std::size_t keep = large ? i + 1 : i + 1 + (batch.size() - i - 1) / 2;
                queue.PushBack(TBatch(std::make_move_iterator(batch.begin() + keep),
                                      std::make_move_iterator(batch.end())));
                batch.resize(keep);
            };
            if (file.Read && !file.Error) {
                const TCountedFile result = counter.Count(file, opened);
                counted.Add(file, result.Counts, result.Error, result.Id ? result.Id : file.Id);
                bytes += result.Bytes;
            } else {
                counted.Add(file, {}, file.Error, file.Id);
            }
        }
        progress.FilesCounted(batch.size(), bytes);
    };
    std::vector<TCountingThread> threads;
    threads.reserve(static_cast<std::size_t>(jobs));
    for (int j = 0; j < jobs; ++j) {
        try {
            threads.emplace_back([&, j] {
                TFileCounter counter(options, jobs);
                try {
                    while (std::optional<TBatch> batch = queue.Pop())
                        countBatch(*batch, counter, countedOfJob[static_cast<std::size_t>(j)]);
                } catch (const std::bad_alloc&) {
                    // Short of memory for a row: the count cannot be completed.
                    queue.Abandon();
                }
            });
        } catch (const std::exception&) {
            // Short of memory or of threads: the ones started do the work, and
            // without any the walk counts each batch itself.
            break;
        }
    }
    TFileCounter ownCounter(options, jobs);
    auto handOn = [&](TBatch&& batch) {
        if (threads.empty()) {
            countBatch(batch, ownCounter, countedOfJob[0]);
        } else {
            queue.Push(std::move(batch));
            if (queue.Abandoned()) throw std::bad_alloc();
        }
    };
    auto joinThreads = [&] {
        for (TCountingThread& t : threads)
            t.Join();
    };

    TTreeCount result;
    try {
        TBatch batch;
        TTreeWalk(
            walk,
            [&](TWalkFile&& file) {
                batch.push_back(std::move(file));
                if (batch.size() == BatchFiles) handOn(std::exchange(batch, {}));
            },
            [&](TWalkError&& error) { result.Errors.push_back(std::move(error)); })
            .Walk(paths);
        if (!batch.empty()) handOn(std::move(batch));
    } catch (...) {
        queue.Abandon();
        joinThreads();
        throw;
    }
    queue.Close();
    joinThreads();
    if (queue.Abandoned()) throw std::bad_alloc();

    // Into one place, each block let go as soon as it is copied.
    std::size_t total = 0;
    for (const TCountedFiles& counted : countedOfJob)
        total += counted.Rows.Size();
    result.Rows.reserve(total);
    result.Keys.reserve(total);
    for (TCountedFiles& counted : countedOfJob) {
        counted.Rows.MoveTo(result.Rows);
        counted.Keys.MoveTo(result.Keys);
        result.Texts.Take(std::move(counted.Texts));
    }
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
std::vector<uint32_t> DefaultOrder(const std::vector<TCountedRow>& rows,
                                   const std::vector<TRowKey>& keys) {
    std::vector<std::pair<std::string_view, std::size_t>>
        shared; // per PATH: a name, the bytes all share
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (keys[i].Arg >= shared.size()) shared.resize(keys[i].Arg + 1, {{}, std::string::npos});
        auto& [first, common] = shared[keys[i].Arg];
        const std::string_view name = rows[i].Name;
        if (common == std::string::npos) {
            first = name;
            common = name.size();
        }
        std::size_t n = 0;
        while (n < common && n < name.size() && name[n] == first[n])
            ++n;
        common = n;
    }
    struct TKey {
        uint32_t Arg;
        uint32_t Row;
        uint64_t High, Low;
    };
    std::vector<TKey> sorted(rows.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) {
        const std::size_t from = shared[keys[i].Arg].second;
        sorted[i] = {keys[i].Arg, i, BytesAt(rows[i].Name, from), BytesAt(rows[i].Name, from + 8)};
    }
    std::sort(sorted.begin(), sorted.end(), [&](const TKey& a, const TKey& b) {
        if (a.Arg != b.Arg) return a.Arg < b.Arg;
        if (a.High != b.High) return a.High < b.High;
        if (a.Low != b.Low) return a.Low < b.Low;
        const std::size_t from = shared[a.Arg].second + 16;
        const std::string_view x = rows[a.Row].Name, y = rows[b.Row].Name;
        const int order =
            x.substr(std::min(from, x.size())).compare(y.substr(std::min(from, y.size())));
        return order != 0 ? order < 0 : a.Row < b.Row;
    });
    std::vector<uint32_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = sorted[i].Row;
    return order;
}

} // namespace

void KeepEachFileOnce(TTreeCount& count) {
    std::vector<TCountedRow>& rows = count.Rows;
    std::vector<TRowKey>& keys = count.Keys;
    const std::vector<uint32_t> order = DefaultOrder(rows, keys);

    // The rows of each file side by side, the one it keeps first: the best
    // by (named, not through a link, order).
    struct TFile {
        TFileId Id;
        uint32_t Rank; // by named, then not through a link
        uint32_t At;   // its place in order
    };
    std::vector<TFile> byFile;
    for (uint32_t at = 0; at < order.size(); ++at) {
        const TRowKey& k = keys[order[at]];
        if (k.HasId) byFile.push_back({k.Id, uint32_t{!k.Named} * 2 + uint32_t{k.ViaLink}, at});
    }
    std::sort(byFile.begin(), byFile.end(), [](const TFile& a, const TFile& b) {
        return std::tie(a.Id.Dev, a.Id.Ino, a.Rank, a.At) <
               std::tie(b.Id.Dev, b.Id.Ino, b.Rank, b.At);
    });
    std::vector<bool> dropped(order.size());
    for (std::size_t i = 1; i < byFile.size(); ++i) {
        if (byFile[i].Id == byFile[i - 1].Id) dropped[byFile[i].At] = true;
    }

    // Each row to its place in order, one cycle of places at a time and in
    // place (the rows of a large tree take much memory), then the dropped
    // ones out.
    std::vector<bool> placed(order.size());
    for (uint32_t start = 0; start < order.size(); ++start) {
        if (placed[start]) continue;
        const TCountedRow row = rows[start];
        const TRowKey key = keys[start];
        uint32_t at = start;
        while (order[at] != start) {
            rows[at] = rows[order[at]];
            keys[at] = keys[order[at]];
            placed[at] = true;
            at = order[at];
        }
        rows[at] = row;
        keys[at] = key;
        placed[at] = true;
    }
    std::size_t kept = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (dropped[at]) continue;
        rows[kept] = rows[at];
        keys[kept++] = keys[at];
    }
    rows.resize(kept);
    keys.resize(kept);
}
