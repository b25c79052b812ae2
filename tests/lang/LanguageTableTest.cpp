/*
 * Holds the language table to the rules that the lookups and the generic classifier depend on. The
 * first test pins the four languages with a classifier of their own to the front and checks that
 * each code leads back to its row. The second collects the words of the rows in maps, where a
 * failed insert means that two rows claim one word. The third walks the fixed-size lists of each
 * syntax, in which an empty entry marks the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "count/engine/CompiledSyntax.h"
#include "lang/Languages.h"
#include "lang/WordList.h"

namespace {

// Folds ASCII letters only, so the result does not depend on the locale and other bytes pass
// unchanged.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

TEST(LanguageTable, TheFourKeepTheirCodesAndTheRestFollow) {
    const auto languages = Languages();
    const TClassifier own[] = {TClassifier::Asm, TClassifier::Basic, TClassifier::Cpp,
                               TClassifier::Pascal};
    // Position, code and slot move together: row 2 must be Cpp with code lcAsm + 2 and slot 3. A
    // row put in front of or between these four breaks the match.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(languages[static_cast<std::size_t>(i)].Code, lcAsm + i);
        EXPECT_EQ(languages[static_cast<std::size_t>(i)].Classifier, own[i]);
        EXPECT_EQ(languages[static_cast<std::size_t>(i)].Category.Slot, i + 1);
    }
    std::set<int> codes;
    for (const TLanguage& l : languages) {
        EXPECT_TRUE(codes.insert(l.Code).second) << l.Name;
        // The address is compared, so the lookup must give the very row of the table, not an equal
        // copy.
        EXPECT_EQ(LanguageOf(l.Code), &l);
        if (!HasOwnClassifier(l.Code)) {
            // Slots 1 to 4 belong to the four rows above, so a generic row has slot 0.
            EXPECT_GE(l.Code, 8) << l.Name;
            EXPECT_EQ(l.Classifier, TClassifier::Generic) << l.Name;
            EXPECT_EQ(l.Category.Slot, 0) << l.Name;
        }
    }
    for (LanguageCode none : {lcParentDir, lcDirectory, lcOther, lcProgram})
        EXPECT_EQ(LanguageOf(none), nullptr);
}

// Each name, alias, extension, file name and program belongs to one row; an
// extension that differs from another only in case is the rule that tells
// them apart ("S" and "s"), and none is one the file-type categories give.
TEST(LanguageTable, EveryWordBelongsToOneRow) {
    std::map<std::string, std::string> names, extensions, fileNames, interpreters;
    const std::set<std::string> categories = {"inc", "asm", "bas", "h",   "c",
                                              "cpp", "rc",  "pas", "com", "exe"};
    for (const TLanguage& l : Languages()) {
        EXPECT_FALSE(l.Name.empty());
        EXPECT_EQ(l.Name.find_first_of(" \t"), std::string_view::npos) << l.Name;
        EXPECT_TRUE(names.emplace(l.Name, l.Name).second) << l.Name;
        EXPECT_EQ(LanguageNamed(l.Name), &l);
        for (std::string_view w : TWordList(l.Extensions)) {
            EXPECT_FALSE(w.starts_with(".")) << w << ": " << l.Name;
            EXPECT_TRUE(extensions.emplace(w, l.Name).second) << w << ": " << l.Name;
            // Lowered first, so "H" or "C" is refused as well, although case may separate two
            // extensions of the table.
            EXPECT_FALSE(categories.contains(Lowered(w))) << w << ": " << l.Name;
        }
        for (std::string_view w : TWordList(l.FileNames))
            EXPECT_TRUE(fileNames.emplace(w, l.Name).second) << w << ": " << l.Name;
        for (std::string_view w : TWordList(l.Interpreters))
            EXPECT_TRUE(interpreters.emplace(w, l.Name).second) << w << ": " << l.Name;
    }
    // Aliases need a second pass: one may clash with the name of a later row, and names is
    // complete only now.
    std::map<std::string, std::string> aliases;
    for (const TLanguage& l : Languages()) {
        for (std::string_view w : TWordList(l.Aliases)) {
            EXPECT_FALSE(names.contains(Lowered(w))) << w << " of " << l.Name << " is a name";
            // Two aliases that differ only in case count as duplicates, unlike extensions.
            EXPECT_TRUE(aliases.emplace(Lowered(w), l.Name).second) << w << ": " << l.Name;
        }
    }
}

// Every row's rules are ones the generic classifier can follow.
TEST(LanguageTable, EverySyntaxIsValid) {
    for (const TLanguage& l : Languages()) {
        ASSERT_NE(l.Syntax, nullptr) << l.Name;
        const TSyntax& s = *l.Syntax;
        // Stays true from the first empty marker on. A filled entry behind a gap would be missed
        // by a reader that stops at the gap.
        bool ended = false;
        for (const TLineComment& c : s.LineComments) {
            ended = ended || c.Marker.empty();
            if (ended) {
                EXPECT_TRUE(c.Marker.empty()) << l.Name << ": a marker after the list's end";
                continue;
            }
            // A marker of word bytes only is looked for at a line's start.
            if (c.Place == TMarkPlace::Anywhere || c.Place == TMarkPlace::WordStart) {
                // The trigger is an offset into the marker, so it has to lie below the marker's
                // length.
                EXPECT_LT(TCompiledSyntax::TriggerOf(c.Marker), c.Marker.size()) << l.Name;
            }
            // A column other than 0 only goes with a marker bound to the first column.
            if (c.Column != 0) {
                EXPECT_EQ(c.Place, TMarkPlace::FirstColumn) << l.Name;
            }
        }
        ended = false;
        for (const TBlockComment& b : s.BlockComments) {
            ended = ended || b.Open.empty();
            if (ended) {
                EXPECT_TRUE(b.Open.empty() && b.Close.empty()) << l.Name;
                continue;
            }
            EXPECT_FALSE(b.Close.empty()) << l.Name;
            // A nested open is found at its first byte.
            if (b.Nests) {
                EXPECT_EQ(TCompiledSyntax::TriggerOf(b.Open), 0u) << l.Name;
            }
            if (b.Fence == TFence::Equals) {
                EXPECT_EQ(b.Close, "]") << l.Name;
            }
            // The remaining fence kinds are for strings, not for block comments.
            EXPECT_TRUE(b.Fence == TFence::None || b.Fence == TFence::Equals) << l.Name;
        }
        ended = false;
        for (const TStringForm& f : s.Strings) {
            // The end is told by an empty Close and not by an empty Open, because a Hashes form
            // may have no opening text of its own.
            ended = ended || f.Close.empty();
            if (ended) {
                EXPECT_TRUE(f.Open.empty() && f.Close.empty()) << l.Name;
                continue;
            }
            EXPECT_TRUE(!f.Open.empty() || f.Fence == TFence::Hashes) << l.Name;
            // With a fence, the close is the one byte that the kind of fence dictates; without
            // one, whatever non-empty close the row gives is accepted.
            switch (f.Fence) {
            case TFence::Delimiter:
                EXPECT_EQ(f.Close, ")") << l.Name;
                break;
            case TFence::Hashes:
            case TFence::Quotes:
                EXPECT_EQ(f.Close, "\"") << l.Name;
                break;
            case TFence::Equals:
                EXPECT_EQ(f.Close, "]") << l.Name;
                break;
            case TFence::None:
                break;
            }
            if (f.DocAlone) {
                EXPECT_TRUE(f.MultiLine) << l.Name;
            }
            // Delimiter, Quotes and Equals forms must be able to span lines; a Hashes form may do
            // either.
            if (f.Fence != TFence::Hashes && f.Fence != TFence::None) {
                EXPECT_TRUE(f.MultiLine) << l.Name;
            }
        }
    }
}

} // namespace
