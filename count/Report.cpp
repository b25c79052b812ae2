#include "count/Report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "text/CellWidth.h"

namespace {

constexpr int MinNameCells = 12;

std::string Figures(const TLineCounts& c) {
    char text[128];
    std::snprintf(text, sizeof text, "%7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 "\n",
                  c.Total(), c.Executable, c.Comment, c.Other);
    return text;
}

} // namespace

std::string ReportText(std::span<const TExecRow> rows, const TLineCounts& totals) {
    int nameCells = MinNameCells;
    for (const TExecRow& row : rows)
        nameCells = std::max(nameCells, Utf8Cells(row.Name));
    const std::size_t widen = static_cast<std::size_t>(nameCells - MinNameCells);

    const std::string rule =
        "---- " + std::string(MinNameCells + widen, '-') + "  ------- ------- ------- -------\n";
    std::string text;
    text += ReportTitle;
    // The headings of the figures move right with them.
    text +=
        "\n\n番号 ファイル名    " + std::string(widen, ' ') + "合計    実行    ｺﾒﾝﾄ    その他\n";
    text += rule;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TExecRow& row = rows[i];
        char number[32];
        std::snprintf(number, sizeof number, "%4zu ", i + 1);
        text += number;
        text += row.Name;
        text.append(static_cast<std::size_t>(nameCells - Utf8Cells(row.Name)), ' ');
        text += "   ";
        text += Figures(row.Counts);
    }
    text += rule;
    text.append(19 + widen, ' ');
    text += Figures(totals);
    return text;
}
