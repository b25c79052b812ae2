/*
 * Moves the file selection's settings between TSelectionSettings and the profile. The profile
 * keeps one current section, so a group of reads or writes depends on the SetSection before it.
 * The categories are left to ReadCategories and WriteCategories, and the list font has its own
 * pair of functions, apart from the rest.
 */
#include "select/SelectionSettings.h"

#include "lang/Languages.h"
#include "select/CategorySettings.h"
#include "settings/Profile.h"

// A category without a language falls back to TabOth. Reading, writing and the defaults of the
// file-type dialog take the key from here, so they agree on it.
const Settings::TTextKey& TabKeyOfRow(int row) {
    const TLanguage* language = LanguageOfCategory(row);
    return Settings::TabKeyNamed(language != nullptr ? language->TabKey : Settings::TabOth.Key);
}

TSelectionSettings ReadSelectionSettings(TProfile& profile) {
    using namespace Settings;
    TSelectionSettings settings;
    settings.Categories = ReadCategories(profile);

    profile.SetSection(SectionTab);
    // Rows count from 1 and the array from 0: row 5's width goes to TabWidths[4].
    for (int row = 1; row <= FileTypeRows; ++row) {
        const TTextKey& key = TabKeyOfRow(row);
        settings.TabWidths[static_cast<std::size_t>(row - 1)] =
            profile.ReadString(key.Key, key.Default);
    }

    profile.SetSection(SectionOption);
    settings.StructOption = profile.ReadInt(Struct.Key, Struct.Default);
    settings.BraceOption = profile.ReadInt(Cpp.Key, Cpp.Default);
    settings.LabelOption = profile.ReadInt(Label.Key, Label.Default);
    settings.DataAreaOption = profile.ReadInt(Define.Key, Define.Default);

    profile.SetSection(SectionAsm);
    const TTextKey dialects[DialectCount] = {AsmLang1, AsmLang2, AsmLang3};
    for (int i = 0; i < DialectCount; ++i)
        settings.Dialects[static_cast<std::size_t>(i)] =
            profile.ReadString(dialects[i].Key, dialects[i].Default);
    settings.Dialect = profile.ReadInt(AsmLang.Key, AsmLang.Default);
    return settings;
}

void WriteSelectionSettings(TProfile& profile, const TSelectionSettings& settings) {
    using namespace Settings;
    WriteCategories(profile, settings.Categories);
    profile.SetSection(SectionTab);
    for (int row = 1; row <= FileTypeRows; ++row)
        profile.WriteString(TabKeyOfRow(row).Key,
                            settings.TabWidths[static_cast<std::size_t>(row - 1)].c_str());
    profile.SetSection(SectionOption);
    profile.WriteInt(Struct.Key, settings.StructOption);
    profile.WriteInt(Cpp.Key, settings.BraceOption);
    profile.WriteInt(Label.Key, settings.LabelOption);
    profile.WriteInt(Define.Key, settings.DataAreaOption);
    // Dialects is not read here, so a caller may pass it empty; just the index of the dialect is
    // written.
    profile.SetSection(SectionAsm);
    profile.WriteInt(AsmLang.Key, settings.Dialect);
}

TFontSettings ReadListFont(TProfile& profile) {
    using namespace Settings;
    profile.SetSection(SectionAppFont);
    return {profile.ReadString(FaceName.Key, FaceName.Default),
            profile.ReadInt(AppFontHeight.Key, AppFontHeight.Default),
            profile.ReadInt(Weight.Key, Weight.Default),
            profile.ReadInt(Italic.Key, Italic.Default)};
}

void StoreListFont(TProfile& profile, const TFontSettings& font) {
    StoreFont(profile, Settings::SectionAppFont, font);
}
