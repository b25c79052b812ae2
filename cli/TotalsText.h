#pragma once

#include <string>
#include <string_view>

#include "cli/GroupTotals.h"

// The name of a line of a table of totals as the report shows it ("[言語不明]"
// for the files of no language; an author with the e-mail).
std::string GroupLineName(GroupKind kind, const TGroupTotal& total);

// A text padded with blanks to cells display cells.
std::string PaddedToCells(std::string_view text, int cells);

// A table of totals of a count printed after the report: an empty line, the
// heading, a rule, one line per language or directory with its file count and
// counts, a rule and the grand line.
std::string SummaryText(const TGroupTable& group);
