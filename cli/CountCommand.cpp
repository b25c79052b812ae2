#include "cli/CountCommand.h"

#include <algorithm>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/GroupTotals.h"
#include "cli/OutputTables.h"
#include "cli/Progress.h"
#include "cli/RowSort.h"
#include "cli/RunOutput.h"
#include "cli/RunSettings.h"
#include "cli/SideBySide.h"
#include "cli/StandardStreams.h"
#include "cli/TreeCount.h"

namespace {

// Every failure and warning, in the output's default order, so standard
// error too is the same for any number of threads. True when the run failed.
bool TellFailures(const TTreeCount& count) {
    struct TFailure {
        uint32_t Arg;
        std::string_view Path;
        std::string_view Reason;
    };
    // The rows of a large tree are looked through in pieces side by side.
    const std::size_t n = count.Rows.size();
    const std::size_t pieces =
        std::clamp<std::size_t>(n / (64 * 1024), 1, static_cast<std::size_t>(count.Jobs));
    std::vector<std::vector<TFailure>> found(pieces);
    SideBySide(pieces, [&](std::size_t p) {
        for (std::size_t i = n * p / pieces; i < n * (p + 1) / pieces; ++i) {
            const TCountedRow& row = count.Rows[i];
            if (row.Error) found[p].push_back({count.Args[i], row.Name, *row.Error});
        }
    });
    std::vector<TFailure> failures;
    for (const std::vector<TFailure>& piece : found)
        failures.insert(failures.end(), piece.begin(), piece.end());
    bool failed = !failures.empty();
    for (const TWalkError& e : count.Errors) {
        failures.push_back({e.Arg, e.Path, e.Reason});
        failed = failed || e.Fails;
    }
    std::stable_sort(failures.begin(), failures.end(), [](const TFailure& a, const TFailure& b) {
        if (a.Arg != b.Arg) return a.Arg < b.Arg;
        return a.Path < b.Path;
    });
    for (const TFailure& f : failures)
        Tell(f.Path, f.Reason);
    return failed;
}

// The walk holds open each directory on its way down and each one whose files
// wait to be counted: a deep tree may need more descriptors than the usual
// soft limit, and the hard limit is there to be used.
void AllowAllDescriptors() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Each thread's own malloc arena takes 64 MiB of address space at once: under
// an address-space limit the threads share one, so that what the limit allows
// goes to the count.
void ShareOneArenaWithinALimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
}

} // namespace

int RunCount(const TCommandLine& cl) {
    auto settings = WalkSettingsOf(cl);
    if (auto* error = std::get_if<std::string>(&settings)) {
        TellUsage(*error);
        return ExitUsage;
    }
    const TWalkSettings& walk = std::get<TWalkSettings>(settings);

    AllowAllDescriptors();
    ShareOneArenaWithinALimit();
    TProgress progress(!cl.NoProgress && TProgress::Wanted());
    TTreeCount count =
        CountTree(cl.Paths, walk, cl.Options, cl.Jobs.value_or(ProcessorCount()), progress);
    progress.Stop();

    const int status = TellFailures(count) ? ExitUnreadable : ExitOk;
    count.Args = {};
    SortRows(count.Rows, cl.Order);
    const std::span<const TCountedRow> rows = count.Rows;

    TCountTables tables{rows, {}, count.Jobs};
    if (cl.Summary) tables.Groups.push_back(LanguageTotals(rows));
    if (cl.ByDir) tables.Groups.push_back(DirectoryTotals(rows, *cl.ByDir));
    const bool written = WriteRunOutput(cl, [&](const TTextSink& write) {
        (tables.Groups.empty() ? cl.Format->FileRows : cl.Format->SummaryRows)(tables, write);
    });
    return written ? status : ExitUnreadable;
}
