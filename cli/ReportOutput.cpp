#include "cli/ReportOutput.h"

#include <vector>

#include "cli/LanguageSummary.h"
#include "cli/MessageText.h"
#include "cli/TextPool.h"
#include "count/CountRun.h"
#include "count/Report.h"

std::string ReportRows(std::span<const TCountedRow> rows) {
    // Only the names that change when escaped need room of their own.
    std::vector<TCountedRow> shown(rows.begin(), rows.end());
    TTextPool escaped;
    for (TCountedRow& row : shown) {
        if (!ShownAsIs(row.Name)) row.Name = escaped.Add(EscapedForMessage(row.Name));
    }
    return ReportText(std::span<const TCountedRow>(shown), GrandTotals(rows));
}

std::string ReportWithSummary(std::span<const TCountedRow> rows) {
    return ReportRows(rows) + SummaryText(LanguageTotals(rows));
}
