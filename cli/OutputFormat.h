#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/CountedRow.h"

// One output format, declared once: the option parser, the help text and the
// output all come from the list of these.
struct TOutputFormat {
    std::string_view Name; // the value of --format
    std::string_view Help; // what the help says it writes
    // The rows of a count, and what --summary writes instead.
    std::string (*FileRows)(std::span<const TCountedRow> rows);
    std::string (*SummaryRows)(std::span<const TCountedRow> rows);
};

// Every format, the default first.
std::span<const TOutputFormat> OutputFormats();

// The format of that name, or null.
const TOutputFormat* FormatNamed(std::string_view name);
