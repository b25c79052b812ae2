/*
 * Adds up a count's rows per language and prints them as a table with aligned columns.
 * LanguageTotals sorts the rows into five fixed slots, which sets the order of the lines, and
 * SummaryText formats those totals and sums them once more for the closing line.
 */
#include "cli/LanguageSummary.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "base/LanguageCode.h"
#include "cli/PathLanguage.h"
#include "count/LineCount.h"
#include "text/CellWidth.h"

namespace {

// The results list marks a file of no language this way.
constexpr const char* UnknownLanguageMark = "[言語不明]";
constexpr int LanguageCells = 10;

std::string Line(std::string_view language, int64_t files, const TLineCounts& c) {
    std::string text(language);
    // The name must not be wider than LanguageCells: a negative difference would become a huge
    // size in the cast.
    text.append(static_cast<std::size_t>(LanguageCells - Utf8Cells(language)), ' ');
    // Five numbers of at most 20 characters, each after a space, with the newline and the final
    // zero take 107 bytes.
    char figures[128];
    std::snprintf(figures, sizeof figures,
                  " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 "\n", files,
                  c.Total(), c.Executable, c.Comment, c.Other);
    return text + figures;
}

} // namespace

std::vector<TLanguageTotal> LanguageTotals(std::span<const TCountedRow> rows) {
    // Slots lcAsm..lcPascal, then one for everything else.
    std::array<TLanguageTotal, 5> slots{};
    for (int i = 0; i < 5; ++i)
        slots[i].Code = static_cast<int16_t>(i < 4 ? lcAsm + i : lcOther);
    for (const TCountedRow& row : rows) {
        // Subtracting lcAsm gives the slot only because the four counted codes are consecutive;
        // every other code goes to slot 4.
        TLanguageTotal& slot = slots[IsCountedLanguage(row.Code) ? row.Code - lcAsm : 4];
        ++slot.Files;
        slot.Counts += row.Counts;
    }
    std::vector<TLanguageTotal> totals;
    for (const TLanguageTotal& slot : slots) {
        // Languages without files get no line.
        if (slot.Files > 0) totals.push_back(slot);
    }
    return totals;
}

std::string SummaryText(std::span<const TLanguageTotal> totals) {
    const std::string rule = std::string(LanguageCells, '-') + " ------- ------- ------- -------"
                                                               " -------\n";
    std::string text = "\n言語          ﾌｧｲﾙ    合計    実行    ｺﾒﾝﾄ  その他\n";
    text += rule;
    int64_t files = 0;
    TLineCounts all;
    for (const TLanguageTotal& t : totals) {
        const char* name = LanguageName(t.Code);
        text += Line(name ? name : UnknownLanguageMark, t.Files, t.Counts);
        files += t.Files;
        all += t.Counts;
    }
    text += rule;
    // The empty name is padded like the others, which keeps the grand figures under their columns.
    text += Line("", files, all);
    return text;
}
