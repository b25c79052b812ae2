#include "cli/ReportOutput.h"

#include <vector>

#include "cli/MessageText.h"
#include "cli/TextPool.h"
#include "cli/TotalsText.h"
#include "count/CountRun.h"
#include "count/Report.h"

std::string ReportRows(const TCountTables& tables) {
    // Only the names that change when escaped need room of their own.
    std::vector<TCountedRow> shown(tables.Files.begin(), tables.Files.end());
    TTextPool escaped;
    for (TCountedRow& row : shown) {
        if (!ShownAsIs(row.Name)) row.Name = escaped.Add(EscapedForMessage(row.Name));
    }
    return ReportText(std::span<const TCountedRow>(shown), GrandTotals(tables.Files));
}

std::string ReportWithSummary(const TCountTables& tables) {
    std::string text = ReportRows(tables);
    for (const TGroupTable& group : tables.Groups)
        text += SummaryText(group);
    return text;
}
