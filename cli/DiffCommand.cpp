/*
 * Runs a comparison from the parsed options to the exit status. The settings come first, then the
 * two versions, then the line differences of their files, and from those rows the totals by
 * language and directory. Author totals come from a separate walk over the commits. Messages about
 * single files go out before the report, and a file that could not be read changes the exit status
 * without holding back the output.
 */
#include "cli/DiffCommand.h"

#include "cli/DiffVersions.h"
#include "cli/ExitStatus.h"
#include "cli/GroupTotals.h"
#include "cli/OutputTables.h"
#include "cli/RunOutput.h"
#include "cli/RunSettings.h"
#include "cli/StandardStreams.h"
#include "diff/AuthorWalk.h"
#include "diff/TreeDiff.h"

namespace {

// What the line diff does when it gives up, for the user who reads the figures.
constexpr const char* ApproximateReason =
    "too many changes to find the fewest in time: the rest counted as replaced whole";

// The commit count goes into Files, where the writers look for it when the table is of the Author
// kind. Rows keep the order of the authors given, whose strings are moved out.
TGroupTable AuthorTable(std::vector<TAuthorTotal>&& authors) {
    TGroupTable table{GroupKind::Author, {}};
    for (TAuthorTotal& a : authors) {
        TGroupTotal total;
        total.Name = std::move(a.Name);
        total.Email = std::move(a.Email);
        total.Files = a.Commits;
        total.Changes = a.Counts;
        table.Rows.push_back(std::move(total));
    }
    return table;
}

} // namespace

int RunDiff(const TCommandLine& cl) {
    auto settings = WalkSettingsOf(cl);
    if (auto* error = std::get_if<std::string>(&settings)) {
        TellUsage(*error);
        return ExitUsage;
    }
    const TWalkSettings& walk = std::get<TWalkSettings>(settings);
    auto compared = ComparedVersions(cl, walk);
    if (auto* error = std::get_if<std::string>(&compared)) {
        TellUsage(*error);
        return ExitUsage;
    }
    TComparedVersions& v = std::get<TComparedVersions>(compared);
    TDiffSettings diff;
    diff.Options = cl.Options;
    diff.Compare = cl.Exact ? LineCompare::Exact : LineCompare::IgnoreBlanks;
    diff.Jobs = cl.Jobs.value_or(ProcessorCount());
    const std::vector<TDiffRow> rows =
        DiffTrees(*v.Old, v.OldFiles, *v.New, v.NewFiles, v.Pairs, diff);

    // An entry in Errors may be a mere warning: it is told, but only one with Fails set changes
    // the exit status.
    bool failed = false;
    for (const TWalkError& e : v.Errors) {
        Tell(e.Path, e.Reason);
        failed = failed || e.Fails;
    }
    for (const TDiffRow& row : rows) {
        if (row.Error) Tell(row.Path, *row.Error);
        // An approximate result is told but is not a failure, so the status can still be ExitOk.
        if (row.Approximate) Tell(row.Path, ApproximateReason);
        failed = failed || row.Error.has_value();
    }

    // Both paths exist, because ParseCommandLine refuses --diff with fewer than two.
    TDiffTables tables{cl.Paths[0], cl.Paths[1], rows, {}};
    if (cl.Summary) tables.Groups.push_back(LanguageTotals(std::span<const TDiffRow>(rows)));
    if (cl.ByDir)
        tables.Groups.push_back(DirectoryTotals(std::span<const TDiffRow>(rows), *cl.ByDir));
    if (cl.ByAuthor) {
        // Takes the same settings as the comparison above, so that --exact and the counting
        // options mean the same in both.
        TAuthorWalkSettings authors{diff, cl.AllParents, v.Keep};
        auto walked = AuthorTotals(*v.Repository, cl.Paths[0], cl.Paths[1], authors);
        if (auto* error = std::get_if<std::string>(&walked)) {
            TellUsage(*error);
            // Leaves before WriteRunOutput, so no report is written when the author totals fail.
            return ExitUnreadable;
        }
        tables.Groups.push_back(
            AuthorTable(std::move(std::get<std::vector<TAuthorTotal>>(walked))));
    }
    // One table of totals is enough to switch from the plain file rows to the format's summary
    // form.
    const bool written = WriteRunOutput(cl, [&](const TTextSink& write) {
        write(tables.Groups.empty() ? cl.Format->ChangeRows(tables)
                                    : cl.Format->ChangeSummaryRows(tables));
    });
    return written && !failed ? ExitOk : ExitUnreadable;
}
