#pragma once

#include <array>
#include <string>

#include "count/engine/DirectiveTable.h"
#include "select/FileCategory.h"
#include "settings/FontSettings.h"
#include "settings/SettingsKeys.h"

class TProfile;

// The file types' rows (categories 1 to 5) of the file-type dialog.
constexpr int FileTypeRows = CategoryCount - 1;

// What the file selection reads from the settings when it is set up and
// keeps until "終了" writes it back: the file types with their viewers' tab
// widths (as text), the counting options and the assembly dialect.
struct TSelectionSettings {
    TFileCategoryTable Categories;
    std::array<std::string, FileTypeRows> TabWidths;
    int StructOption = 0;
    int BraceOption = 0;
    int LabelOption = 0;
    int DataAreaOption = 0;
    std::array<std::string, DialectCount> Dialects; // their names, never written
    int Dialect = 0;
};

// The tab width setting of file-type row (1 to 5): the language's of the
// category, the others' for the last.
const Settings::TTextKey& TabKeyOfRow(int row);

TSelectionSettings ReadSelectionSettings(TProfile& profile);

// Writes all of it but the dialects' names.
void WriteSelectionSettings(TProfile& profile, const TSelectionSettings& settings);

// The font of the selection's lists (section APPFONT), stored as soon as it
// is chosen.
TFontSettings ReadListFont(TProfile& profile);
void StoreListFont(TProfile& profile, const TFontSettings& font);
