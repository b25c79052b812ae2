/*
 * Lays out a comparison as fixed-width text: a title, the two names compared, a row per file and a
 * total, then a table for each group if asked. Both sorts of table take their headings from
 * Headings and their numbers from KindFigures, and must pass both the same number of kinds for the
 * columns to line up. Names are measured in display cells, not bytes, before the first row is
 * written, since the widest one sets the column.
 */
#include "cli/ChangeReport.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "cli/ChangeFields.h"
#include "cli/TotalsText.h"
#include "count/Report.h"
#include "text/CellWidth.h"
#include "text/MessageText.h"

namespace {

constexpr int MinNameCells = 12;
constexpr int StatusCells = 8;
// Each kind of line in three columns of " %7": executable, comment, other.
constexpr int KindCells = 24;

// Ends the line itself, so it must come last in a row.
std::string KindFigures(const TDiffCounts& counts, std::size_t kinds) {
    std::string out;
    for (std::size_t k = 0; k < kinds; ++k) {
        const TLineCounts& c = counts.*ChangeKinds[k].Counts;
        // Three 64-bit numbers take at most 20 characters each, with a space before each 63 in
        // all, so the buffer cannot overflow.
        char figures[96];
        std::snprintf(figures, sizeof figures, " %7" PRId64 " %7" PRId64 " %7" PRId64, c.Executable,
                      c.Comment, c.Other);
        out += figures;
    }
    return out + '\n';
}

// The two heading lines and the rule of the columns after a lead of lead
// cells whose headings are given.
struct THeadings {
    std::string Text;
    std::string Rule;
};

THeadings Headings(const std::string& leadHeading, const std::string& leadRule, std::size_t kinds) {
    THeadings h;
    // Blanks as wide as the lead, counted in cells because its Japanese text has more bytes than
    // cells.
    std::string top(static_cast<std::size_t>(Utf8Cells(leadHeading)), ' ');
    std::string columns = leadHeading, rule = leadRule;
    for (std::size_t k = 0; k < kinds; ++k) {
        // A space and 23 padded cells make 24, the width of the three columns below.
        top += ' ' + PaddedToCells(ChangeKinds[k].Heading, KindCells - 1);
        columns += "    実行    ｺﾒﾝﾄ  その他";
        rule += " ------- ------- -------";
    }
    // The last heading's padding would otherwise leave blanks at the end of the line.
    while (!top.empty() && top.back() == ' ')
        top.pop_back();
    h.Text = top + '\n' + columns + '\n';
    h.Rule = rule + '\n';
    return h;
}

// Only a file whose path changed shows both, as "old -> new". Each path is escaped by itself, and
// the column is measured on the result.
std::string ShownPath(const TDiffRow& row) {
    if (row.Status == DiffStatus::Added || row.Status == DiffStatus::Removed ||
        row.OldPath == row.Path)
        return EscapedForMessage(row.Path);
    return EscapedForMessage(row.OldPath) + " -> " + EscapedForMessage(row.Path);
}

std::string GroupText(const TGroupTable& group) {
    const std::size_t kinds = KindsOf(group.Kind);
    int cells = 10;
    for (const TGroupTotal& t : group.Rows)
        cells = std::max(cells, Utf8Cells(GroupLineName(group.Kind, t)));
    const std::string countHeading = group.Kind == GroupKind::Author ? "ｺﾐｯﾄ" : "ﾌｧｲﾙ";
    // Four blanks and a four-cell heading match the eight cells of " %7" in the rows. For authors
    // the Files figure stands under the commits heading.
    const THeadings h =
        Headings(PaddedToCells(NamesOf(group.Kind).ReportHeading, cells) + "    " + countHeading,
                 std::string(static_cast<std::size_t>(cells), '-') + " -------", kinds);
    std::string text = '\n' + h.Text + h.Rule;
    // Summed over this group's own rows, not taken from the file table.
    int64_t files = 0;
    TDiffCounts all;
    auto line = [&](const std::string& name, int64_t n, const TDiffCounts& counts) {
        char number[32];
        std::snprintf(number, sizeof number, " %7" PRId64, n);
        return PaddedToCells(name, cells) + number + KindFigures(counts, kinds);
    };
    for (const TGroupTotal& t : group.Rows) {
        text += line(GroupLineName(group.Kind, t), t.Files, t.Changes);
        files += t.Files;
        all += t.Changes;
    }
    return text + h.Rule + line("", files, all);
}

} // namespace

std::string ChangeReport(const TDiffTables& tables) {
    std::vector<std::string> names;
    int cells = MinNameCells;
    for (const TDiffRow& row : tables.Files) {
        // Kept in the order of tables.Files, so the second loop can use names[i] without building
        // the path again.
        names.push_back(ShownPath(row));
        cells = std::max(cells, Utf8Cells(names.back()));
    }
    const std::size_t kinds = ChangeKinds.size();
    const THeadings h = Headings("番号 " + PaddedToCells("ファイル名", cells) + "  " +
                                     PaddedToCells("状態", StatusCells),
                                 "---- " + std::string(static_cast<std::size_t>(cells), '-') +
                                     "  " + std::string(StatusCells, '-'),
                                 kinds);
    std::string text = std::string(ReportTitle) + "\n\n" +
                       "比較: " + EscapedForMessage(tables.Old) + " -> " +
                       EscapedForMessage(tables.New) + "\n\n" + h.Text + h.Rule;
    for (std::size_t i = 0; i < tables.Files.size(); ++i) {
        const TDiffRow& row = tables.Files[i];
        char number[32];
        // Four digits and a blank, the five cells of the number heading and its rule.
        std::snprintf(number, sizeof number, "%4zu ", i + 1);
        text += number + PaddedToCells(names[i], cells) + "  " +
                PaddedToCells(StatusHeading(row.Status), StatusCells) +
                KindFigures(row.Counts, kinds);
    }
    text += h.Rule;
    // Blanks in place of number, name, gap and status: with the smallest name column, 5 + 12 + 2 +
    // 8 = 27.
    text += std::string(static_cast<std::size_t>(5 + cells + 2 + StatusCells), ' ') +
            KindFigures(TotalChanges(tables.Files), kinds);
    return text;
}

std::string ChangeReportWithSummary(const TDiffTables& tables) {
    std::string text = ChangeReport(tables);
    for (const TGroupTable& group : tables.Groups)
        text += GroupText(group);
    return text;
}
