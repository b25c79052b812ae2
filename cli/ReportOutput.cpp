#include "cli/ReportOutput.h"

#include <vector>

#include "cli/MessageText.h"
#include "cli/TotalsText.h"
#include "count/CountRun.h"
#include "count/Report.h"

void ReportRows(const TCountTables& tables, const TTextSink& write) {
    std::vector<TExecRow> shown(tables.Files.begin(), tables.Files.end());
    for (TExecRow& row : shown)
        row.Name = EscapedForMessage(row.Name);
    WriteReport(shown, GrandTotals(tables.Files), write);
}

void ReportWithSummary(const TCountTables& tables, const TTextSink& write) {
    ReportRows(tables, write);
    for (const TGroupTable& group : tables.Groups)
        write(SummaryText(group));
}
