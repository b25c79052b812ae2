#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CsvReport.h"
#include "cli/JsonReport.h"
#include "cli/LanguageList.h"
#include "cli/LanguageSummary.h"
#include "cli/MessageText.h"
#include "cli/Progress.h"
#include "cli/RowSort.h"
#include "cli/SettingsCategories.h"
#include "cli/TreeCount.h"
#include "count/CountRun.h"
#include "count/Report.h"
#include "version/Version.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUnreadable = 1;
constexpr int ExitUsage = 2;

void Tell(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "kvocount: %s: %s\n", EscapedForMessage(path).c_str(),
                 EscapedForMessage(reason).c_str());
}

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
        const std::string* Path;
        const std::string* Reason;
    };
    std::vector<TFailure> failures;
    for (const TTreeRow& row : count.Rows) {
        if (row.Row.Error) failures.push_back({row.Arg, &row.Row.Name, &*row.Row.Error});
    }
    bool failed = !failures.empty();
    for (const TWalkError& e : count.Errors) {
        failures.push_back({e.Arg, &e.Path, &e.Reason});
        failed = failed || e.Fails;
    }
    std::stable_sort(failures.begin(), failures.end(), [](const TFailure& a, const TFailure& b) {
        if (a.Arg != b.Arg) return a.Arg < b.Arg;
        return *a.Path < *b.Path;
    });
    for (const TFailure& f : failures)
        Tell(*f.Path, *f.Reason);
    return failed;
}

// The output of the run; the rows' names are rewritten for the report.
std::string Output(const TCommandLine& cl, std::vector<TExecRow>& rows) {
    if (cl.Summary && cl.Format != OutputFormat::Report) {
        const std::vector<TLanguageTotal> languages = LanguageTotals(rows);
        return cl.Format == OutputFormat::Json ? JsonSummary(languages) : CsvSummary(languages);
    }
    switch (cl.Format) {
    case OutputFormat::Json:
        return JsonReport(rows, GrandTotals(rows));
    case OutputFormat::Csv:
        return CsvReport(rows);
    case OutputFormat::Report:
        break;
    }
    // The report's rows are lines of their own: a path there is written as in
    // a message, so a line feed in it cannot split its row.
    for (TExecRow& row : rows)
        row.Name = EscapedForMessage(row.Name);
    std::string text = ReportText(rows, GrandTotals(rows));
    if (cl.Summary) text += SummaryText(LanguageTotals(rows));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const TParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.CommandLine) {
        std::fprintf(stderr, "kvocount: %s\n%s", EscapedForMessage(parsed.Error).c_str(),
                     UsageLine);
        return ExitUsage;
    }
    const TCommandLine& cl = *parsed.CommandLine;
    if (cl.Help) {
        std::fputs(UsageLine, stdout);
        std::fputs("\n", stdout);
        std::fputs(HelpText, stdout);
        return ExitOk;
    }
    if (cl.Version) {
        std::printf("kvocount %s\n", KVO_VERSION);
        return ExitOk;
    }

    const TCategoriesRead categories = ReadSettingsCategories(cl.Settings);
    if (!categories.Table) {
        std::fprintf(stderr, "kvocount: %s\n", EscapedForMessage(categories.Error).c_str());
        return ExitUsage;
    }
    if (cl.ListLanguages) {
        const std::string list = cl.Format == OutputFormat::Json
                                     ? LanguageListJson(*categories.Table)
                                     : LanguageListText(*categories.Table);
        std::fwrite(list.data(), 1, list.size(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? ExitOk : ExitUnreadable;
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

    KeepEachFileOnce(count.Rows);
    const int status = TellFailures(count) ? ExitUnreadable : ExitOk;
    SortRows(count.Rows, cl.Order);
    std::vector<TExecRow> rows;
    rows.reserve(count.Rows.size());
    for (TTreeRow& row : count.Rows)
        rows.push_back(std::move(row.Row));
    count.Rows = {};

    const std::string out = Output(cl, rows);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // Counts that never reached their reader are a failure to tell of.
        std::fprintf(stderr, "kvocount: standard output: %s\n", std::strerror(errno));
        return ExitUnreadable;
    }
    return status;
}
