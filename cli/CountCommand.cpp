#include "cli/CountCommand.h"

#include <algorithm>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/Progress.h"
#include "cli/RowSort.h"
#include "cli/SettingsCategories.h"
#include "cli/StandardStreams.h"
#include "cli/TreeCount.h"

namespace {

// The processors this process may run on.
int ProcessorCount() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Every failure and warning, in the output's default order, so standard
// error too is the same for any number of threads. True when the run failed.
bool TellFailures(const TTreeCount& count) {
    struct TFailure {
        uint32_t Arg;
        std::string_view Path;
        std::string_view Reason;
    };
    std::vector<TFailure> failures;
    for (std::size_t i = 0; i < count.Rows.size(); ++i) {
        const TCountedRow& row = count.Rows[i];
        if (row.Error) failures.push_back({count.Keys[i].Arg, row.Name, *row.Error});
    }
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

} // namespace

int RunCount(const TCommandLine& cl) {
    const TCategoriesRead categories = ReadSettingsCategories(cl.Settings);
    if (!categories.Table) {
        TellUsage(categories.Error);
        return ExitUsage;
    }
    TWalkSettings walk;
    walk.Categories = *categories.Table;
    walk.Language = cl.Language;
    walk.All = cl.All;
    walk.FollowLinks = cl.FollowLinks;
    walk.NoIgnore = cl.NoIgnore;
    walk.Excludes = cl.Excludes;

    TProgress progress(!cl.NoProgress && TProgress::Wanted());
    TTreeCount count =
        CountTree(cl.Paths, walk, cl.Options, cl.Jobs.value_or(ProcessorCount()), progress);
    progress.Stop();

    KeepEachFileOnce(count);
    const int status = TellFailures(count) ? ExitUnreadable : ExitOk;
    count.Keys = {};
    SortRows(count.Rows, cl.Order);
    const std::string out =
        cl.Summary ? cl.Format->SummaryRows(count.Rows) : cl.Format->FileRows(count.Rows);
    return WriteStandardOutput(out) ? status : ExitUnreadable;
}
