/*
 * Holds the table of output formats, each with its help text and the four functions that write a
 * count's or a comparison's rows or totals. A caller finds an entry by name, or goes through the
 * whole list, and then calls through its pointers. Count writers hand their text to a sink, while
 * comparison writers return one string. The lambdas fit writers with other parameters to those
 * pointers; they capture nothing, without which they would not convert.
 */
#include "cli/OutputFormat.h"

#include "cli/ChangeReport.h"
#include "cli/CsvChanges.h"
#include "cli/CsvReport.h"
#include "cli/JsonChanges.h"
#include "cli/JsonReport.h"
#include "cli/ReportOutput.h"
#include "cli/Workbook.h"
#include "count/CountRun.h"

namespace {

using TCount = const TCountTables&;
using TDiff = const TDiffTables&;
using TWrite = const TTextSink&;

// Tables one after another, an empty line between.
template <class Tables, class Write> std::string EachGroup(const Tables& tables, Write write) {
    std::string out;
    // The line feed goes before a table, and only when text is already there, so none leads or
    // trails; no tables give an empty string.
    for (const TGroupTable& group : tables.Groups)
        out += (out.empty() ? "" : "\n") + write(group);
    return out;
}

// Entries are filled by position: rows then totals of a count, then rows and totals of a
// comparison. Each pair has one type, so two swapped functions would still compile.
constinit const TOutputFormat Formats[] = {
    {"report",
     "the report table (default), followed by each table of totals asked for (--summary, "
     "--by-dir, --by-author)",
     false, ReportRows, ReportWithSummary, ChangeReport, ChangeReportWithSummary},
    {"json", "one JSON object; with tables of totals asked for, those instead of the files", false,
     [](TCount t, TWrite write) { WriteJsonReport(t.Files, GrandTotals(t.Files), t.Jobs, write); },
     [](TCount t, TWrite write) {
         write(JsonSummary(t.Groups, static_cast<int64_t>(t.Files.size()), GrandTotals(t.Files)));
     },
     JsonChanges, JsonChangeSummary},
    {"csv",
     "a header line (path,language,executable,comment,other,total for a count) and a line per "
     "file; with tables of totals asked for, those instead, an empty line between two",
     false, [](TCount t, TWrite write) { WriteCsvReport(t.Files, t.Jobs, write); },
     [](TCount t, TWrite write) { write(EachGroup(t, CsvSummary)); }, CsvChanges,
     [](TDiff t) { return EachGroup(t, CsvChangeSummary); }},
    {"xlsx",
     "a workbook (--output=FILE needed): a sheet of totals, one of the files, and one for "
     "each table of totals asked for",
     true, [](TCount t, TWrite write) { write(CountWorkbook(t)); },
     [](TCount t, TWrite write) { write(CountWorkbook(t)); }, ChangeWorkbook, ChangeWorkbook},
};

} // namespace

std::span<const TOutputFormat> OutputFormats() {
    return Formats;
}

const TOutputFormat* FormatNamed(std::string_view name) {
    // The match is exact, case included, so "JSON" finds nothing. The pointer goes into the static
    // table and stays valid.
    for (const TOutputFormat& format : Formats) {
        if (format.Name == name) return &format;
    }
    return nullptr;
}
