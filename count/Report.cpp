#include "count/Report.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "text/CellWidth.h"

namespace {

constexpr int MinNameCells = 12;

// n right-aligned in width characters (more where it needs them), as
// printf's "%*d" writes it.
void AppendAligned(std::string& text, int64_t n, std::size_t width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < width) text.append(width - length, ' ');
    text.append(digits, end);
}

// "%7d %7d %7d %7d\n": total, executable, comment, other.
void AppendFigures(std::string& text, const TLineCounts& c) {
    AppendAligned(text, c.Total(), 7);
    for (const int64_t n : {c.Executable, c.Comment, c.Other}) {
        text += ' ';
        AppendAligned(text, n, 7);
    }
    text += '\n';
}

template <class Row> std::string Report(std::span<const Row> rows, const TLineCounts& totals) {
    int nameCells = MinNameCells;
    std::size_t nameBytes = 0;
    for (const Row& row : rows) {
        nameCells = std::max(nameCells, Utf8Cells(row.Name));
        nameBytes += row.Name.size();
    }
    const std::size_t widen = static_cast<std::size_t>(nameCells - MinNameCells);

    const std::string rule =
        "---- " + std::string(MinNameCells + widen, '-') + "  ------- ------- ------- -------\n";
    std::string text;
    // Room for every line at once: a report of many rows is large.
    text.reserve(nameBytes + (rows.size() + 8) * (static_cast<std::size_t>(nameCells) + 48));
    text += ReportTitle;
    // The headings of the figures move right with them.
    text +=
        "\n\n番号 ファイル名    " + std::string(widen, ' ') + "合計    実行    ｺﾒﾝﾄ    その他\n";
    text += rule;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        AppendAligned(text, static_cast<int64_t>(i + 1), 4);
        text += ' ';
        text += row.Name;
        text.append(static_cast<std::size_t>(nameCells - Utf8Cells(row.Name)), ' ');
        text += "   ";
        AppendFigures(text, row.Counts);
    }
    text += rule;
    text.append(19 + widen, ' ');
    AppendFigures(text, totals);
    return text;
}

} // namespace

std::string ReportText(std::span<const TExecRow> rows, const TLineCounts& totals) {
    return Report(rows, totals);
}

std::string ReportText(std::span<const TCountedRow> rows, const TLineCounts& totals) {
    return Report(rows, totals);
}
