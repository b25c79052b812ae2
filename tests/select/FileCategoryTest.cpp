/*
 * Checks the table of file categories: which language code an extension gets in a chosen category,
 * and how the table is read from and written to the FILTER section of a settings file.
 * ReadCategories starts from the defaults and lays the file's values over them; LanguageCodeOf
 * then searches the result. A key is "filter" with the category digit and a field digit, where 0
 * is the name and 1 to 5 are the extension slots. The tests that use a profile work on a kvo.ini
 * in a temporary directory.
 */
#include "select/FileCategory.h"

#include "base/LanguageCode.h"
#include "select/CategorySettings.h"
#include "settings/Profile.h"
#include "tests/common/TempDir.h"
#include "tests/select/FileBytes.h"

namespace {

// The table as text, so a difference shows in the failure message.
std::string Dump(const TFileCategoryTable& table) {
    std::string out;
    for (const TFileCategory& c : table) {
        out += c.Name;
        // Empty slots get their bar too, so a value that moved to another slot changes the text.
        for (const std::string& slot : c.Ext)
            out += "|" + slot;
        out += "\n";
    }
    return out;
}

struct TCodeCase {
    int Category;
    const char* Ext;
    std::optional<LanguageCode> Code; // nothing: not listed
    // What the extension passed in holds after the call. It is compared only when a code is
    // expected, so the rows without one leave it empty.
    const char* StoredExt;
};

void ExpectCodes(const TFileCategoryTable& table, std::initializer_list<TCodeCase> cases) {
    for (const TCodeCase& c : cases) {
        // A fresh copy for each row, since LanguageCodeOf may change its argument: in category 0
        // an empty extension comes back as ".", while ".Cpp" keeps its spelling.
        std::string ext = c.Ext;
        EXPECT_EQ(LanguageCodeOf(table, c.Category, ext), c.Code)
            << "category " << c.Category << " ext \"" << c.Ext << "\"";
        if (c.Code) {
            EXPECT_EQ(ext, c.StoredExt) << c.Ext;
        }
    }
}

TEST(LanguageCodeOf, DefaultCategories) {
    const auto none = std::nullopt;
    // Category 0 accepts all files: an extension found in no searched category still gets a code,
    // as .TXT gets lcOther, while in the other categories an unlisted one gives nothing.
    ExpectCodes(DefaultCategories(),
                {
                    {0, ".C", lcCpp, ".C"},
                    {0, ".INC", lcAsm, ".INC"},
                    {0, ".PAS", lcPascal, ".PAS"},
                    {0, ".BAS", lcBasic, ".BAS"},
                    {0, ".TXT", lcOther, ".TXT"},
                    {0, ".BAT", lcProgram, ".BAT"},
                    {0, "", lcOther, "."},
                    {0, ".", lcOther, "."},
                    {0, ".COM", lcProgram, ".COM"}, // category 5 is not searched
                    {5, ".COM", lcProgram, ".COM"},
                    {5, ".EXE", lcProgram, ".EXE"},
                    {5, ".bat", lcProgram, ".bat"},
                    {5, ".C", none, ""},
                    {5, ".TXT", none, ""},
                    {3, ".C", lcCpp, ".C"},
                    {3, ".PAS", none, ""},
                    // Extensions match without regard to case.
                    {0, ".c", lcCpp, ".c"},
                    {3, ".Cpp", lcCpp, ".Cpp"},
                    {1, ".asm", lcAsm, ".asm"},
                    {0, ".exe", lcProgram, ".exe"},
                    {0, ".Com", lcProgram, ".Com"},
                    // A file without extension is listed only with all files chosen.
                    {1, "", none, ""},
                    {3, "", none, ""},
                    {5, ".", none, ""},
                    // The empty slots of a category never match.
                    {4, ".", none, ""},
                    {2, ".BAS2", none, ""},
                });
}

TEST(LanguageCodeOf, CategoriesReadFromASettingsFile) {
    TTempDir dir;
    // A key that is absent leaves the default, so .CPP is still found in category 3. A key with no
    // value empties its slot: filter32= removes .C there, and category 0 then gives .C the code
    // lcOther. filter51=exe replaces what the slot held, and .COM is no longer listed in category
    // 5.
    WriteBytes(dir / "kvo.ini", "[FILTER]\n"
                                "filter11=asm\n"
                                "filter12=INC\n"
                                "filter13=H\n"
                                "filter32=\n"
                                "filter51=exe\n");
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    TFileCategoryTable table = ReadCategories(profile);
    const auto none = std::nullopt;
    ExpectCodes(table, {
                           {0, ".ASM", lcAsm, ".ASM"},
                           {1, ".asm", lcAsm, ".asm"},
                           {0, ".H", lcAsm, ".H"}, // category 1 is searched first
                           {3, ".H", lcCpp, ".H"},
                           {1, ".H", lcAsm, ".H"},
                           {3, ".C", none, ""}, // its slot emptied in the file
                           {0, ".C", lcOther, ".C"},
                           {3, ".CPP", lcCpp, ".CPP"},
                           {5, ".EXE", lcProgram, ".EXE"},
                           {5, ".COM", none, ""},
                           {0, ".COM", lcProgram, ".COM"},
                           {1, "", none, ""},
                       });
}

TEST(CategorySettings, DefaultsWithoutAFileAndRoundTrip) {
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    // No such file exists in the fresh directory, so the defaults come back whole.
    TFileCategoryTable table = ReadCategories(profile);
    EXPECT_EQ(Dump(table), Dump(DefaultCategories()));
    // Reading leaves the profile set to this section, which a caller that goes on using the same
    // profile has to know.
    EXPECT_EQ(profile.Section(), "FILTER");

    // Slot index 2 is field digit 3, so this value is stored as filter13; the name of category 4
    // goes to filter40.
    table[1].Ext[2] = "S";
    table[4].Name = "PASCAL";
    WriteCategories(profile, table);
    EXPECT_EQ(Dump(ReadCategories(profile)), Dump(table));
    profile.SetSection("FILTER");
    EXPECT_EQ(profile.ReadString("filter13", nullptr), "S");
    EXPECT_EQ(profile.ReadString("filter40", nullptr), "PASCAL");
    // The fallback "x" does not come back, so the empty slot was written as a key with an empty
    // value. Leaving the key out would bring a default back at the next reading.
    EXPECT_EQ(profile.ReadString("filter05", "x"), "");
}

// The limits count display cells, not bytes: 31 for a name and 11 for an extension. A full-width
// character takes two cells and is kept whole or dropped.
TEST(CategorySettings, LongFieldsAreCutAtACharacterBoundary) {
    TTempDir dir;
    // 15 full-width characters are 30 cells; a 16th does not fit in 31.
    WriteBytes(dir / "kvo.ini", "[FILTER]\n"
                                "filter10=アアアアアアアアアアアアアアアアア\n"
                                "filter20=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij\n"
                                "filter11=ABCDEFGHIJKLMN\n"
                                "filter12=ｱｲｳｴｵｶｷｸｹｺｻｼ\n"
                                "filter13=漢字漢字漢字\n");
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    TFileCategoryTable table = ReadCategories(profile);
    EXPECT_EQ(table[1].Name, "アアアアアアアアアアアアアアア");
    // 26 capitals and five small letters fill the 31 cells exactly.
    EXPECT_EQ(table[2].Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    EXPECT_EQ(table[1].Ext[0], "ABCDEFGHIJK");
    // Half-width kana take one cell each, though three bytes in UTF-8, so 11 of the 12 remain.
    EXPECT_EQ(table[1].Ext[1], "ｱｲｳｴｵｶｷｸｹｺｻ");
    // Five characters take 10 cells; the sixth would need cells 11 and 12, so one cell stays
    // unused.
    EXPECT_EQ(table[1].Ext[2], "漢字漢字漢");
}

} // namespace
