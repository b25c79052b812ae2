/*
 * Checks the rules that turn a table of files into the selection that gets counted, and how edited
 * category fields are normalized. CountSelectionOf returns a copy of the table in which a fixed
 * language may have replaced the codes and selections beyond the limit are cleared, together with
 * the number selected and the number counted. CountedLanguage and FixedLanguageOf are tested on
 * their own as the rule behind the codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/CountLanguage.h"
#include "select/CategoryEdit.h"
#include "select/CountSelection.h"

namespace {

// Sets just the fields these tests look at; the others keep what TFileEntry's construction gives
// them.
TFileEntry Entry(const std::string& name, LanguageCode code, uint16_t selected) {
    TFileEntry entry;
    entry.FileName = name;
    entry.Code = code;
    entry.Selected = selected;
    return entry;
}

} // namespace

TEST(CountSelection, AFixedLanguageAppliesToEverySelectedFileButPrograms) {
    const std::vector<TFileEntry> table = {
        Entry("A.ASM", lcAsm, 1),    Entry("B.BAS", lcBasic, 1), Entry("C.C", lcCpp, 0),
        Entry("D.PAS", lcPascal, 1), Entry("E.TXT", lcOther, 1), Entry("F.EXE", lcProgram, 1),
    };
    struct TCase {
        int LangMode;
        // Expected codes in table order. C.C is not selected and keeps lcCpp in each mode, and
        // F.EXE keeps lcProgram although it is selected; D.PAS becomes lcAsm under LangModeAsm.
        std::vector<LanguageCode> Codes;
    };
    const TCase cases[] = {
        {LangModeByExtension, {lcAsm, lcBasic, lcCpp, lcPascal, lcOther, lcProgram}},
        {LangModeAsm, {lcAsm, lcAsm, lcCpp, lcAsm, lcAsm, lcProgram}},
        {LangModeBasic, {lcBasic, lcBasic, lcCpp, lcBasic, lcBasic, lcProgram}},
        {LangModeCpp, {lcCpp, lcCpp, lcCpp, lcCpp, lcCpp, lcProgram}},
        {LangModePascal, {lcPascal, lcPascal, lcCpp, lcPascal, lcPascal, lcProgram}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.LangMode);
        const TCountSelection counted = CountSelectionOf(table, c.LangMode);
        ASSERT_EQ(counted.Entries.size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(counted.Entries[i].Code, c.Codes[i]) << table[i].FileName;
            EXPECT_EQ(counted.Entries[i].Selected, table[i].Selected);
        }
        // Five of the six entries are selected. The program file is among them, so keeping its own
        // code does not take it out of the count.
        EXPECT_EQ(counted.SelectedCount, 5);
        EXPECT_EQ(counted.CountedCount, 5);
        EXPECT_FALSE(counted.Capped());
    }
    // The table itself is not touched.
    EXPECT_EQ(table[1].Code, lcBasic);
}

TEST(CountSelection, OnlyTheFirst512SelectedEntriesAreCounted) {
    // One below the limit, at it, one above, and far above.
    for (int selected : {511, 512, 513, 640}) {
        SCOPED_TRACE(selected);
        // The first entry is not selected, so "first" means table order among
        // the selected ones.
        std::vector<TFileEntry> table;
        // Entries 1 to selected are marked, out of 641. For 513 that is entries 1 to 513, of which
        // 1 to 512 stay selected and 513 is cleared.
        for (int i = 0; i < 641; ++i)
            table.push_back(
                Entry("F" + std::to_string(i) + ".C", lcCpp, i >= 1 && i <= selected ? 1 : 0));
        int wanted = 0;
        for (const TFileEntry& e : table)
            wanted += e.Selected;
        const TCountSelection counted = CountSelectionOf(table, LangModeByExtension);
        // The full number stays known beside the capped one; Capped() is true when they differ, so
        // 512 itself is not capped.
        EXPECT_EQ(counted.SelectedCount, wanted);
        EXPECT_EQ(counted.CountedCount, std::min(wanted, 512));
        EXPECT_EQ(counted.Capped(), wanted > 512);
        int seen = 0, last = -1;
        for (std::size_t i = 0; i < counted.Entries.size(); ++i) {
            if (counted.Entries[i].Selected != 1) continue;
            ++seen;
            last = static_cast<int>(i);
        }
        EXPECT_EQ(seen, counted.CountedCount);
        // Selection starts at index 1, so the n-th selected entry has index n and the last one
        // kept has the index min(wanted, 512).
        EXPECT_EQ(last, std::min(wanted, 512));
    }
}

TEST(CountLanguage, OneRuleForTheWindowAndTheCommandLine) {
    // The first argument is the file's own language, the second the fixed one. Nothing fixed keeps
    // the file's own, a fixed one replaces it, and lcProgram stays whatever is fixed.
    EXPECT_EQ(CountedLanguage(lcOther, std::nullopt), lcOther);
    EXPECT_EQ(CountedLanguage(lcOther, lcPascal), lcPascal);
    EXPECT_EQ(CountedLanguage(lcAsm, lcCpp), lcCpp);
    EXPECT_EQ(CountedLanguage(lcProgram, lcCpp), lcProgram);
    EXPECT_EQ(FixedLanguageOf(LangModeByExtension), std::nullopt);
    EXPECT_EQ(FixedLanguageOf(LangModeAsm), lcAsm);
    EXPECT_EQ(FixedLanguageOf(LangModePascal), lcPascal);
}

TEST(CategoryEdit, ExtensionsUpperCaseAndFieldsCutAtCharacters) {
    // Slots keep their positions: the empty third one stays empty and "rc" remains in the fifth.
    const TFileCategory c = EditedCategory("c言語", {"cpp", "Hxx", "", "長い拡張子です", "rc"});
    EXPECT_EQ(c.Name, "c言語");
    EXPECT_EQ(c.Ext[0], "CPP");
    EXPECT_EQ(c.Ext[1], "HXX");
    EXPECT_EQ(c.Ext[2], "");
    // 11 cells: five full-width characters, never half of the sixth.
    EXPECT_EQ(c.Ext[3], "長い拡張子");
    EXPECT_EQ(c.Ext[4], "RC");
    // A name is cut to 31 cells, which is 31 of these 40 one-cell letters. The extension list may
    // be empty.
    const TFileCategory longName = EditedCategory(std::string(40, 'n'), {});
    EXPECT_EQ(longName.Name, std::string(31, 'n'));
}
