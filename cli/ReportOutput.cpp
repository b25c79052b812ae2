#include "cli/ReportOutput.h"

#include <vector>

#include "cli/LanguageSummary.h"
#include "cli/MessageText.h"
#include "count/CountRun.h"
#include "count/Report.h"

void ReportRows(std::span<const TExecRow> rows, const TTextSink& write) {
    std::vector<TExecRow> shown(rows.begin(), rows.end());
    for (TExecRow& row : shown)
        row.Name = EscapedForMessage(row.Name);
    WriteReport(shown, GrandTotals(rows), write);
}

void ReportWithSummary(std::span<const TExecRow> rows, const TTextSink& write) {
    ReportRows(rows, write);
    write(SummaryText(LanguageTotals(rows)));
}
