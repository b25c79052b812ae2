#include "cli/OutputFormat.h"

#include "cli/CsvReport.h"
#include "cli/JsonReport.h"
#include "cli/LanguageSummary.h"
#include "cli/ReportOutput.h"
#include "count/CountRun.h"

namespace {

using TRows = std::span<const TCountedRow>;

constinit const TOutputFormat Formats[] = {
    {"report", "the report table (default); --summary adds the totals of each language", ReportRows,
     ReportWithSummary},
    {"json", "one JSON object; with --summary the totals of each language instead of the files",
     [](TRows rows) { return JsonReport(rows, GrandTotals(rows)); },
     [](TRows rows) { return JsonSummary(LanguageTotals(rows)); }},
    {"csv",
     "a header line path,language,executable,comment,other,total and a line per file; with "
     "--summary language,files,... and a line per language",
     CsvReport, [](TRows rows) { return CsvSummary(LanguageTotals(rows)); }},
};

} // namespace

std::span<const TOutputFormat> OutputFormats() {
    return Formats;
}

const TOutputFormat* FormatNamed(std::string_view name) {
    for (const TOutputFormat& format : Formats) {
        if (format.Name == name) return &format;
    }
    return nullptr;
}
