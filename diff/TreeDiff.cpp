/*
 * Compares the pairs on several threads that draw indexes from one shared counter, and returns
 * once all of them are done. Each thread makes its own readers and differ, while the file lists,
 * pairs and settings are shared by reference. A result goes to the slot of its pair's index, so
 * the order of the rows does not depend on timing.
 */
#include "diff/TreeDiff.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "diff/PairDiffer.h"

std::vector<TDiffRow> DiffTrees(const TTreeVersion& oldVersion,
                                std::span<const TVersionFile> oldFiles,
                                const TTreeVersion& newVersion,
                                std::span<const TVersionFile> newFiles,
                                std::span<const TFilePair> pairs, const TDiffSettings& settings) {
    std::vector<TDiffRow> rows(pairs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        const auto oldReader = oldVersion.Reader();
        const auto newReader = newVersion.Reader();
        TPairDiffer differ(*oldReader, oldFiles, *newReader, newFiles, settings);
        for (std::size_t i = next++; i < pairs.size(); i = next++)
            rows[i] = differ.Diff(pairs[i]);
    };
    std::vector<std::thread> threads;
    // Jobs below 1 counts as 1, and pairs cap the number: Jobs 8 with 3 pairs starts two threads
    // beside the calling one.
    const std::size_t wanted =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(settings.Jobs, 1)), pairs.size());
    for (std::size_t j = 1; j < wanted; ++j) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the threads started, and this one, do the work
        }
    }
    work();
    // The threads hold references to rows, next and work, so they must end before this function
    // does.
    for (std::thread& t : threads)
        t.join();
    return rows;
}
