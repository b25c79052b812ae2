#include "cli/ReportOutput.h"

#include <vector>

#include "cli/MessageText.h"
#include "cli/TotalsText.h"
#include "count/CountRun.h"
#include "count/Report.h"

std::string ReportRows(const TCountTables& tables) {
    std::vector<TExecRow> shown(tables.Files.begin(), tables.Files.end());
    for (TExecRow& row : shown)
        row.Name = EscapedForMessage(row.Name);
    return ReportText(shown, GrandTotals(tables.Files));
}

std::string ReportWithSummary(const TCountTables& tables) {
    std::string text = ReportRows(tables);
    for (const TGroupTable& group : tables.Groups)
        text += SummaryText(group);
    return text;
}
