#include "cli/LanguageSummary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "base/LanguageCode.h"
#include "cli/PathLanguage.h"
#include "lang/Languages.h"
#include "text/CellWidth.h"

namespace {

// The results list marks a file of no language this way.
constexpr const char* UnknownLanguageMark = "[言語不明]";
constexpr int MinLanguageCells = 10;

std::string Line(std::string_view language, int cells, int64_t files, const TLineCounts& c) {
    std::string text(language);
    text.append(static_cast<std::size_t>(cells - Utf8Cells(language)), ' ');
    char figures[128];
    std::snprintf(figures, sizeof figures,
                  " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 " %7" PRId64 "\n", files,
                  c.Total(), c.Executable, c.Comment, c.Other);
    return text + figures;
}

} // namespace

std::vector<TLanguageTotal> LanguageTotals(std::span<const TExecRow> rows) {
    // One slot per row of the language table, in its order, then one for
    // everything else.
    const std::span<const TLanguage> languages = Languages();
    std::vector<TLanguageTotal> slots(languages.size() + 1);
    for (std::size_t i = 0; i < languages.size(); ++i)
        slots[i].Code = languages[i].Code;
    slots.back().Code = lcOther;
    for (const TExecRow& row : rows) {
        const TLanguage* language = LanguageOf(row.Code);
        TLanguageTotal& slot =
            language ? slots[static_cast<std::size_t>(language - languages.data())] : slots.back();
        ++slot.Files;
        slot.Counts += row.Counts;
    }
    std::vector<TLanguageTotal> totals;
    for (const TLanguageTotal& slot : slots) {
        if (slot.Files > 0) totals.push_back(slot);
    }
    return totals;
}

std::string SummaryText(std::span<const TLanguageTotal> totals) {
    // The column is as wide as the longest name it holds.
    int cells = MinLanguageCells;
    for (const TLanguageTotal& t : totals) {
        const char* name = LanguageName(t.Code);
        cells = std::max(cells, Utf8Cells(name ? name : UnknownLanguageMark));
    }
    const auto widen = static_cast<std::size_t>(cells - MinLanguageCells);
    const std::string rule = std::string(static_cast<std::size_t>(cells), '-') +
                             " ------- ------- ------- ------- -------\n";
    std::string text =
        "\n言語    " + std::string(widen, ' ') + "      ﾌｧｲﾙ    合計    実行    ｺﾒﾝﾄ  その他\n";
    text += rule;
    int64_t files = 0;
    TLineCounts all;
    for (const TLanguageTotal& t : totals) {
        const char* name = LanguageName(t.Code);
        text += Line(name ? name : UnknownLanguageMark, cells, t.Files, t.Counts);
        files += t.Files;
        all += t.Counts;
    }
    text += rule;
    text += Line("", cells, files, all);
    return text;
}
