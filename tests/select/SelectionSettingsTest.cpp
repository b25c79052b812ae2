/*
 * Checks that the selection settings and the list font survive a trip through a TProfile. Each
 * test first reads from a file that does not exist to get the defaults, and the latter two then
 * store changed values and read them back. Some results are also read by section and key, which
 * fixes where they lie in the file.
 */
#include "select/SelectionSettings.h"

#include <gtest/gtest.h>

#include "settings/Profile.h"
#include "tests/common/TempDir.h"

namespace {

TEST(SelectionSettings, DefaultsWithoutAFile) {
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    const TSelectionSettings settings = ReadSelectionSettings(profile);
    const std::array<std::string, FileTypeRows> tabs = {"8", "8", "4", "4", "8"};
    EXPECT_EQ(settings.TabWidths, tabs);
    const std::array<std::string, DialectCount> dialects = {"68x00", "80x86", "H8"};
    EXPECT_EQ(settings.Dialects, dialects);
    EXPECT_EQ(settings.Dialect, 0);
    EXPECT_EQ(settings.Categories[4].Name, "PASCAL言語");
    EXPECT_EQ(settings.Categories[3].Ext[2], "CPP");
    EXPECT_EQ(settings.Categories[5].Ext[1], "EXE");
}

// Each row's tab width goes to its language's key, the last row's to TabOth;
// the dialects' names are never written.
TEST(SelectionSettings, WrittenAsTheyAreRead) {
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    TSelectionSettings settings = ReadSelectionSettings(profile);
    settings.TabWidths = {"2", "3", "5", "6", "7"};
    settings.Categories[2].Ext[1] = "BI";
    settings.BraceOption = 1;
    settings.DataAreaOption = 1;
    settings.Dialect = 2;
    // Changed only to show that it is not stored: the read below gives "68x00" again.
    settings.Dialects[0] = "mine";
    WriteSelectionSettings(profile, settings);

    const TSelectionSettings back = ReadSelectionSettings(profile);
    EXPECT_EQ(back.TabWidths, settings.TabWidths);
    EXPECT_EQ(back.Categories[2].Ext[1], "BI");
    EXPECT_EQ(back.BraceOption, 1);
    // Left alone above, so it shows that setting its neighbours does not spill over.
    EXPECT_EQ(back.LabelOption, 0);
    EXPECT_EQ(back.DataAreaOption, 1);
    EXPECT_EQ(back.Dialect, 2);
    EXPECT_EQ(back.Dialects[0], "68x00");
    profile.SetSection("TAB");
    EXPECT_EQ(profile.ReadString("TabPas", nullptr), "6");
    EXPECT_EQ(profile.ReadString("TabOth", nullptr), "7");
    profile.SetSection("OPTION");
    // BraceOption is stored under the key "Cpp".
    EXPECT_EQ(profile.ReadString("Cpp", nullptr), "1");
}

TEST(SelectionSettings, ListFontStoredAndRead) {
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    const TFontSettings none = ReadListFont(profile);
    EXPECT_EQ(none.FaceName, "Terminal");
    // ReadListFont brings its own default height of 14, not the 12 that the settings table gives
    // for Height.
    EXPECT_EQ(none.Height, 14);
    EXPECT_EQ(none.Weight, 400);
    StoreListFont(profile, {"IPAGothic", 16, 700, 1});
    const TFontSettings font = ReadListFont(profile);
    EXPECT_EQ(font.FaceName, "IPAGothic");
    EXPECT_EQ(font.Height, 16);
    EXPECT_EQ(font.Weight, 700);
    EXPECT_EQ(font.Italic, 1);
    // The font functions leave the profile in APPFONT, so a caller has to set its section again
    // afterwards.
    EXPECT_EQ(profile.Section(), "APPFONT");
}

} // namespace
