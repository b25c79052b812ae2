/*
 * Prepares the file table for a count: copies it, limits the selection and settles each counted
 * entry's language. The caller's table is only read.
 */
#include "select/CountSelection.h"

#include "count/CountLanguage.h"
#include "count/CountRun.h"
#include "lang/Languages.h"

std::optional<LanguageCode> FixedLanguageOf(int langMode) {
    // The dialog lists the four languages in the order of their categories.
    const TLanguage* language = LanguageOfCategory(langMode);
    // Choices without a language of their own, such as by extension, end here.
    if (language == nullptr) return std::nullopt;
    return language->Code;
}

TCountSelection CountSelectionOf(std::span<const TFileEntry> table, int langMode) {
    const std::optional<LanguageCode> fixed = FixedLanguageOf(langMode);
    TCountSelection selection;
    selection.Entries.assign(table.begin(), table.end());
    for (TFileEntry& entry : selection.Entries) {
        if (entry.Selected != 1) continue;
        // Counted before the cap is tested, so Capped() can tell that entries were dropped.
        ++selection.SelectedCount;
        if (selection.CountedCount == static_cast<int>(MaxExecRows)) {
            // Past the cap the entry stays in the copy, only deselected, so the indexes still
            // match the file table.
            entry.Selected = 0;
            continue;
        }
        ++selection.CountedCount;
        entry.Code = CountedLanguage(entry.Code, fixed);
    }
    return selection;
}
