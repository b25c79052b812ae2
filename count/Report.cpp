/*
 * Lays out counts as a plain-text table. Both WriteReport overloads share the Report template,
 * which goes over the rows twice: once to find the widest name, then to write each line padded to
 * it. ReportText collects the same pieces into one string.
 */
#include "count/Report.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "text/CellWidth.h"
#include "text/MessageText.h"

namespace {

constexpr int MinNameCells = 12;

// n right-aligned in width characters (more where it needs them), as
// printf's "%*d" writes it.
void AppendAligned(std::string& text, int64_t n, std::size_t width) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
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

// A name as a message shows it: most are shown as they are, with no copy.
template <class Use> void WithShownName(std::string_view name, Use use) {
    // An escaped name is a temporary that lives only until use returns, so use must not keep the
    // view.
    if (ShownAsIs(name))
        use(name);
    else
        use(std::string_view(EscapedForMessage(name)));
}

template <class Row>
void Report(std::span<const Row> rows, const TLineCounts& totals, const TTextSink& write) {
    int nameCells = MinNameCells;
    for (const Row& row : rows)
        WithShownName(row.Name, [&](std::string_view name) {
            nameCells = std::max(nameCells, Utf8Cells(name));
        });
    // Never negative, since nameCells starts at the minimum: a widest name of 20 cells gives 8,
    // one of 5 cells gives 0.
    const std::size_t widen = static_cast<std::size_t>(nameCells - MinNameCells);

    const std::string rule =
        "---- " + std::string(MinNameCells + widen, '-') + "  ------- ------- ------- -------\n";
    write(ReportTitle);
    // The headings of the figures move right with them.
    write("\n\n番号 ファイル名    " + std::string(widen, ' ') + "合計    実行    ｺﾒﾝﾄ    その他\n");
    write(rule);
    std::string line;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Clearing keeps the string's capacity, so later rows seldom allocate.
        line.clear();
        AppendAligned(line, static_cast<int64_t>(i + 1), 4);
        line += ' ';
        WithShownName(row.Name, [&](std::string_view name) {
            line += name;
            // Padding goes by display cells, not bytes, because a wide character fills two cells.
            // The width was measured on the same shown form of the name, so the difference cannot
            // fall below zero.
            line.append(static_cast<std::size_t>(nameCells - Utf8Cells(name)), ' ');
        });
        line += "   ";
        AppendFigures(line, row.Counts);
        write(line);
    }
    write(rule);
    line.assign(19 + widen, ' ');
    AppendFigures(line, totals);
    write(line);
}

} // namespace

std::string ReportText(std::span<const TExecRow> rows, const TLineCounts& totals) {
    std::string text;
    // Rows of this type select the TExecRow overload; the sink copies each piece, since line is
    // reused after every write.
    WriteReport(rows, totals, [&](std::string_view piece) { text += piece; });
    return text;
}

void WriteReport(std::span<const TExecRow> rows, const TLineCounts& totals,
                 const TTextSink& write) {
    Report(rows, totals, write);
}

void WriteReport(std::span<const TCountedRow> rows, const TLineCounts& totals,
                 const TTextSink& write) {
    Report(rows, totals, write);
}
