#include "cli/TreeCount.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "cli/FileCounter.h"
#include "cli/Progress.h"
#include "cli/WorkQueue.h"

namespace {

// Files go to the threads in small batches: handing them over one by one
// costs a wake-up each, more than counting a small file.
constexpr std::size_t BatchFiles = 16;
// Enough queued batches that no thread waits for the walk, few enough to count
// for nothing in memory.
constexpr std::size_t QueuedPerJob = 4;
// A file that takes a thread this long (some milliseconds) gives the rest of
// its batch back for idle threads, so a few large files are still counted in
// parallel.
constexpr uint64_t LargeFileBytes = 1 << 20;

using TBatch = std::vector<TWalkFile>;

TTreeRow RowOf(TWalkFile&& file) {
    TTreeRow row;
    row.Row.Name = file.Path;
    row.Row.FileName = std::move(file.Path);
    row.Row.Code = file.Code;
    row.Row.Error = std::move(file.Error);
    row.Arg = file.Arg;
    row.Named = file.Named;
    row.ViaLink = file.ViaLink;
    row.Id = file.Id;
    return row;
}

} // namespace

TTreeCount CountTree(const std::vector<std::string>& paths, const TWalkSettings& walk,
                     const TCountOptions& options, int jobs, TProgress& progress) {
    TWorkQueue<TBatch> queue(QueuedPerJob * static_cast<std::size_t>(jobs));
    std::vector<std::vector<TTreeRow>> rowsOfJob(static_cast<std::size_t>(jobs));
    auto countBatch = [&](TBatch& batch, TFileCounter& counter, std::vector<TTreeRow>& rows) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            TWalkFile& file = batch[i];
            const bool read = file.Read && !file.Error;
            TTreeRow row = RowOf(std::move(file));
            auto opened = [&](uint64_t size) {
                if (size < LargeFileBytes || i + 1 == batch.size() || !queue.SomeoneWaits()) return;
                queue.PushBack(TBatch(std::make_move_iterator(batch.begin() + i + 1),
                                      std::make_move_iterator(batch.end())));
                batch.resize(i + 1);
            };
            if (read) {
                TCountedFile counted = counter.Count(row.Row.FileName, row.Row.Code, opened);
                row.Row.Counts = counted.Counts;
                row.Row.Error = std::move(counted.Error);
                if (counted.Id) row.Id = counted.Id;
                progress.FileCounted(counted.Bytes);
            } else {
                progress.FileCounted(0);
            }
            rows.push_back(std::move(row));
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) {
        try {
            threads.emplace_back([&, j] {
                TFileCounter counter(options, jobs);
                while (std::optional<TBatch> batch = queue.Pop())
                    countBatch(*batch, counter, rowsOfJob[static_cast<std::size_t>(j)]);
            });
        } catch (const std::system_error&) {
            // Short of memory or of threads: the ones started do the work, and
            // without any the walk counts each batch itself.
            break;
        }
    }
    TFileCounter ownCounter(options, jobs);
    auto handOn = [&](TBatch&& batch) {
        if (threads.empty())
            countBatch(batch, ownCounter, rowsOfJob[0]);
        else
            queue.Push(std::move(batch));
    };

    TTreeCount result;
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
    queue.Close();
    for (std::thread& t : threads)
        t.join();

    std::size_t total = 0;
    for (const auto& rows : rowsOfJob)
        total += rows.size();
    result.Rows.reserve(total);
    for (auto& rows : rowsOfJob) {
        std::move(rows.begin(), rows.end(), std::back_inserter(result.Rows));
        rows = {};
    }
    return result;
}

void KeepEachFileOnce(std::vector<TTreeRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const TTreeRow& a, const TTreeRow& b) {
        if (a.Arg != b.Arg) return a.Arg < b.Arg;
        return a.Row.Name < b.Row.Name;
    });
    // The row each file keeps: the best by (named, not through a link, order).
    std::unordered_map<TFileId, std::size_t, TFileIdHash> keeper;
    auto better = [&](std::size_t a, std::size_t b) {
        if (rows[a].Named != rows[b].Named) return rows[a].Named;
        if (rows[a].ViaLink != rows[b].ViaLink) return !rows[a].ViaLink;
        return a < b;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Id) continue;
        auto [it, added] = keeper.try_emplace(*rows[i].Id, i);
        if (!added && better(i, it->second)) it->second = i;
    }
    std::size_t i = 0;
    std::erase_if(rows, [&](const TTreeRow& row) {
        const std::size_t index = i++;
        return row.Id && keeper.at(*row.Id) != index;
    });
}
