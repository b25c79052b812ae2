/*
 * Writes a count's report to the sink, the file rows with their grand totals first, then each
 * table of totals in the order given.
 */
#include "cli/ReportOutput.h"

#include "cli/TotalsText.h"
#include "count/CountRun.h"
#include "count/Report.h"

void ReportRows(const TCountTables& tables, const TTextSink& write) {
    WriteReport(tables.Files, GrandTotals(tables.Files), write);
}

void ReportWithSummary(const TCountTables& tables, const TTextSink& write) {
    ReportRows(tables, write);
    for (const TGroupTable& group : tables.Groups)
        write(SummaryText(group));
}
