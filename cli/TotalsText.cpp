/*
 * Builds a table of totals as one string in two passes over the rows: the first finds the widest
 * name, the second writes the lines and sums the grand line. Both get a row's name from the same
 * function, so the measured width fits what is printed.
 */
#include "cli/TotalsText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "text/CellWidth.h"
#include "text/MessageText.h"

namespace {

// The results list marks a file of no language this way.
constexpr const char* UnknownLanguageMark = "[言語不明]";
constexpr int MinNameCells = 10;

std::string Line(std::string_view name, int cells, int64_t files, const TLineCounts& c) {
    // Five 64-bit figures with their blanks, the newline and the ending zero need at most 107
    // bytes.
    char figures[128];
    std::snprintf(figures, sizeof figures,
                  " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 "\n", files,
                  c.Total(), c.Executable, c.Comment, c.Other);
    return PaddedToCells(name, cells) + figures;
}

} // namespace

std::string GroupLineName(GroupKind kind, const TGroupTotal& total) {
    if (!total.Name) return UnknownLanguageMark;
    const std::string name = EscapedForMessage(*total.Name);
    if (kind != GroupKind::Author) return name;
    return name + " <" + EscapedForMessage(total.Email) + ">";
}

std::string PaddedToCells(std::string_view text, int cells) {
    std::string padded(text);
    // A text wider than cells stays whole: without the max, a negative difference would become a
    // huge count. For 10 cells, two double-width characters get 6 blanks.
    padded.append(static_cast<std::size_t>(std::max(0, cells - Utf8Cells(text))), ' ');
    return padded;
}

std::string SummaryText(const TGroupTable& group) {
    int cells = MinNameCells;
    for (const TGroupTotal& t : group.Rows)
        cells = std::max(cells, Utf8Cells(GroupLineName(group.Kind, t)));
    const std::string rule = std::string(static_cast<std::size_t>(cells), '-') +
                             " ------- ------- ------- ------- -------\n";
    // Each figure's heading fills 8 cells, like the blank and seven places under it: 合計 takes 4
    // after 4 blanks, その他 6 after 2.
    std::string text = "\n" + PaddedToCells(NamesOf(group.Kind).ReportHeading, cells) +
                       "    ﾌｧｲﾙ    合計    実行    ｺﾒﾝﾄ  その他\n";
    text += rule;
    int64_t files = 0;
    TLineCounts all;
    for (const TGroupTotal& t : group.Rows) {
        text += Line(GroupLineName(group.Kind, t), cells, t.Files, t.Counts);
        files += t.Files;
        all += t.Counts;
    }
    text += rule;
    text += Line("", cells, files, all);
    return text;
}
