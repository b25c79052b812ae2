#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/OutputTables.h"
#include "count/Report.h"

// One output format, declared once: the option parser, the help text and the
// output all come from the list of these.
struct TOutputFormat {
    std::string_view Name; // the value of --format
    std::string_view Help; // what the help says it writes
    bool Workbook;         // written only into the file --output names
    // Write the rows of a count, and what it writes instead when tables of
    // totals are asked for (--summary, --by-dir); a count may have millions
    // of rows, so they are handed to write as they are made.
    void (*FileRows)(const TCountTables& tables, const TTextSink& write);
    void (*SummaryRows)(const TCountTables& tables, const TTextSink& write);
    // The same for a comparison (--diff; --by-author too).
    std::string (*ChangeRows)(const TDiffTables& tables);
    std::string (*ChangeSummaryRows)(const TDiffTables& tables);
};

// Every format, the default first.
std::span<const TOutputFormat> OutputFormats();

// The format of that name, or null.
const TOutputFormat* FormatNamed(std::string_view name);
