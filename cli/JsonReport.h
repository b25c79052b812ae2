#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/CountedRow.h"
#include "base/LineCounts.h"
#include "cli/GroupTotals.h"
#include "count/Report.h"

// A JSON string literal of text; bytes that are not UTF-8 become U+FFFD so the
// output is always valid JSON.
std::string JsonString(std::string_view text);
// JsonString(text) put at the end of out.
void AppendJsonString(std::string& out, std::string_view text);

// One JSON object with every row (path, language, counts, error) and the
// totals, on one line, to write; the rows' text is made on up to jobs threads.
void WriteJsonReport(std::span<const TCountedRow> rows, const TLineCounts& totals, int jobs,
                     const TTextSink& write);

// One JSON object with each table of totals ("languages", "directories"),
// each line with its file count and counts, and the grand totals, on one line.
std::string JsonSummary(std::span<const TGroupTable> groups, int64_t files,
                        const TLineCounts& totals);

// The fields that name a line of a table of totals ("language" or
// "directory" and "files"; an author's "name", "email" and "commits").
std::string JsonGroupFields(GroupKind kind, const TGroupTotal& total);
