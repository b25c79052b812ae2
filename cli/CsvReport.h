#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/CountedRow.h"
#include "cli/GroupTotals.h"
#include "count/Report.h"

// A CSV field: as it is, or in double quotes (each quote doubled) when it holds
// a comma, a quote, a carriage return or a line feed. Bytes pass unchanged,
// so a path comes back exactly.
std::string CsvField(std::string_view text);

// The header "path,language,executable,comment,other,total" and one line per
// row, to write; a file of no language has an empty language field. The lines
// are made on up to jobs threads.
void WriteCsvReport(std::span<const TCountedRow> rows, int jobs, const TTextSink& write);

// A table of totals: the header "language,files,executable,comment,other,total"
// ("directory,files,..."), one line per language or directory.
std::string CsvSummary(const TGroupTable& group);

// The header and fields that name a line of a table of totals: "language,files"
// or "directory,files", an author's "name,email,commits".
std::string CsvGroupHeader(GroupKind kind);
std::string CsvGroupFields(GroupKind kind, const TGroupTotal& total);
