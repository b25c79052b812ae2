#include "select/CountSelection.h"

#include "base/LanguageCode.h"
#include "count/CountLanguage.h"
#include "count/CountRun.h"

std::optional<int16_t> FixedLanguageOf(int langMode) {
    switch (langMode) {
    case LangModeAsm:
        return lcAsm;
    case LangModeBasic:
        return lcBasic;
    case LangModeCpp:
        return lcCpp;
    case LangModePascal:
        return lcPascal;
    default:
        return std::nullopt;
    }
}

TCountSelection CountSelectionOf(std::span<const TFileEntry> table, int langMode) {
    const std::optional<int16_t> fixed = FixedLanguageOf(langMode);
    TCountSelection selection;
    selection.Entries.assign(table.begin(), table.end());
    for (TFileEntry& entry : selection.Entries) {
        if (entry.Selected != 1) continue;
        ++selection.SelectedCount;
        if (selection.CountedCount == static_cast<int>(MaxExecRows)) {
            entry.Selected = 0;
            continue;
        }
        ++selection.CountedCount;
        entry.Code = CountedLanguage(entry.Code, fixed);
    }
    return selection;
}
