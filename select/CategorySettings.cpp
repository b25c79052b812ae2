/*
 * Loads and stores the file-type categories, one settings key per field. Reading and writing both
 * select the section first and build their keys with FilterKey, so what one writes the other
 * finds.
 */
#include "select/CategorySettings.h"

#include "settings/Profile.h"
#include "settings/SettingsKeys.h"
#include "text/CellWidth.h"

namespace {

std::string CutToCells(std::string text, int cells) {
    text.resize(Utf8PrefixForCells(text, cells));
    return text;
}

} // namespace

// Category 2, slot 3 gives "filter23". Both numbers must stay single digits: 1 with 11 and 11 with
// 1 would both give "filter111".
std::string FilterKey(int category, int slot) {
    return "filter" + std::to_string(category) + std::to_string(slot);
}

TFileCategoryTable ReadCategories(TProfile& profile) {
    const TFileCategoryTable& defaults = DefaultCategories();
    TFileCategoryTable table;
    profile.SetSection(Settings::SectionFilter);
    for (int k = 0; k < CategoryCount; ++k) {
        // The cut applies to stored and default texts alike, since either may come back from
        // ReadString.
        table[k].Name =
            CutToCells(profile.ReadString(FilterKey(k, 0).c_str(), defaults[k].Name.c_str()),
                       CategoryNameCells);
        // Slot 0 is the name, so extension s lives under slot s + 1.
        for (int s = 0; s < 5; ++s) {
            table[k].Ext[s] = CutToCells(
                profile.ReadString(FilterKey(k, s + 1).c_str(), defaults[k].Ext[s].c_str()),
                CategorySlotCells);
        }
    }
    return table;
}

void WriteCategories(TProfile& profile, const TFileCategoryTable& table) {
    profile.SetSection(Settings::SectionFilter);
    for (int k = 0; k < CategoryCount; ++k) {
        profile.WriteString(FilterKey(k, 0).c_str(), table[k].Name.c_str());
        for (int s = 0; s < 5; ++s)
            profile.WriteString(FilterKey(k, s + 1).c_str(), table[k].Ext[s].c_str());
    }
}
