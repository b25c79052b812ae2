#include "cli/ReportOutput.h"

#include <vector>

#include "cli/LanguageSummary.h"
#include "cli/MessageText.h"
#include "count/CountRun.h"
#include "count/Report.h"

std::string ReportRows(std::span<const TExecRow> rows) {
    std::vector<TExecRow> shown(rows.begin(), rows.end());
    for (TExecRow& row : shown)
        row.Name = EscapedForMessage(row.Name);
    return ReportText(shown, GrandTotals(rows));
}

std::string ReportWithSummary(std::span<const TExecRow> rows) {
    return ReportRows(rows) + SummaryText(LanguageTotals(rows));
}
