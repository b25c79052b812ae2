#include "diff/FileDiff.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/LanguageCode.h"
#include "lang/Languages.h"

void PrintTo(const TLineCounts& c, std::ostream* out) {
    *out << "{" << c.Executable << ", " << c.Comment << ", " << c.Other << "}";
}

namespace {

// Executable, comment and other lines of one kind of change.
TLineCounts L(int64_t executable, int64_t comment, int64_t other = 0) {
    return {executable, comment, other};
}

struct TCase {
    const char* What;
    std::string Old, New;
    LanguageCode OldCode, NewCode;
    LineCompare Compare;
    TDiffCounts Expected; // added, changed, removed, unchanged
};

const std::string SjisComment = "/* \x93\xFA\x96\x7B\x8C\xEA */\n"; // 日本語 in Shift_JIS
const std::string Utf8Comment = "/* 日本語 */\n";

TEST(FileDiff, CountsEachKindOfChangeByTheClassOfItsLine) {
    const auto ignore = LineCompare::IgnoreBlanks, exact = LineCompare::Exact;
    const TCase cases[] = {
        {"the same",
         "int a;\n// x\n",
         "int a;\n// x\n",
         lcCpp,
         lcCpp,
         ignore,
         {{}, {}, {}, L(1, 1)}},
        {"one line changed",
         "int a;\nint b;\n",
         "int a;\nint c;\n",
         lcCpp,
         lcCpp,
         ignore,
         {{}, L(1, 0), {}, L(1, 0)}},
        {"a comment added, code removed",
         "int a;\nint b;\n",
         "// new\nint a;\n",
         lcCpp,
         lcCpp,
         ignore,
         {L(0, 1), {}, L(1, 0), L(1, 0)}},
        // Two old lines replaced by three new: two pairs, one line more;
        // changed and added lines take the new side's class.
        {"a block replaced",
         "a;\nb;\nz;\n",
         "/* c */\nd;\ne;\nz;\n",
         lcCpp,
         lcCpp,
         ignore,
         {L(1, 0), L(1, 1), {}, L(1, 0)}},
        {"removed lines take the old class",
         "a;\n/* b */\n// c\nz;\n",
         "d;\nz;\n",
         lcCpp,
         lcCpp,
         ignore,
         {{}, L(1, 0), L(0, 2), L(1, 0)}},
        {"empty lines are in no count",
         "a;\nz;\n",
         "a;\n\n\n  \nz;\n",
         lcCpp,
         lcCpp,
         ignore,
         {{}, {}, {}, L(2, 0)}},
        {"blanks and line ends do not matter",
         "if (a)\n\tb;\r\n",
         "if(a)  \n    b;\n",
         lcCpp,
         lcCpp,
         ignore,
         {{}, {}, {}, L(2, 0)}},
        {"exactly, they do",
         "if (a)\n\tb;\r\nc;\n",
         "if(a)\n\tb;\nc;\n",
         lcCpp,
         lcCpp,
         exact,
         {{}, L(2, 0), {}, L(1, 0)}},
        {"Shift_JIS to UTF-8 is no change",
         "x;\n" + SjisComment,
         "x;\n" + Utf8Comment,
         lcCpp,
         lcCpp,
         exact,
         {{}, {}, {}, L(1, 1)}},
        // Lines of the same text are the same line, whatever their class.
        {"code turned into a comment",
         "a;\nb;\n",
         "/*\na;\nb; */\n",
         lcCpp,
         lcCpp,
         ignore,
         {L(0, 1), L(0, 1), {}, L(0, 1)}},
        {"each side in its own language",
         "' note\nx = 1\n",
         "' note\nx = 1\n",
         lcBasic,
         lcCpp,
         ignore,
         {{}, {}, {}, L(2, 0)}},
        {"a file of no language counts nothing", "a;\n", "b;\n", lcOther, lcOther, ignore, {}},
        {"the brace option's other lines",
         "f() {\n}\n",
         "f() {\n  x;\n}\n",
         lcCpp,
         lcCpp,
         ignore,
         {L(1, 0), {}, {}, L(0, 0, 2)}},
    };
    for (const TCase& c : cases) {
        TCountOptions options;
        options.Brace = std::string(c.What).find("brace") != std::string::npos;
        const TFileDiff diff = DiffFile({c.Old, c.OldCode}, {c.New, c.NewCode}, options, c.Compare);
        EXPECT_EQ(diff.Counts.Added, c.Expected.Added) << c.What;
        EXPECT_EQ(diff.Counts.Changed, c.Expected.Changed) << c.What;
        EXPECT_EQ(diff.Counts.Removed, c.Expected.Removed) << c.What;
        EXPECT_EQ(diff.Counts.Unchanged, c.Expected.Unchanged) << c.What;
        EXPECT_FALSE(diff.Approximate) << c.What;
    }
}

// Files of the table's languages are compared line by line by their own
// rules, as the four are.
TEST(FileDiff, TableLanguagesCompareByTheirOwnRules) {
    struct TTableCase {
        const char* Language;
        std::string Old, New;
        TDiffCounts Expected; // added, changed, removed, unchanged
    };
    const TTableCase cases[] = {
        {"python", "# a\nx = 1\n", "# a\nx = 2\ny = '#'\n", {L(1, 0), L(1, 0), {}, L(0, 1)}},
        {"rust",
         "/* a /* b */ c */\nfn f() {}\n",
         "/* a /* b */ c */\n",
         {{}, {}, L(1, 0), L(0, 1)}},
        {"bash", "echo a\n", "# note\necho a\n", {L(0, 1), {}, {}, L(1, 0)}},
    };
    for (const TTableCase& c : cases) {
        const TLanguage* language = LanguageNamed(c.Language);
        ASSERT_NE(language, nullptr) << c.Language;
        const TFileDiff diff = DiffFile({c.Old, language->Code}, {c.New, language->Code}, {},
                                        LineCompare::IgnoreBlanks);
        EXPECT_EQ(diff.Counts.Added, c.Expected.Added) << c.Language;
        EXPECT_EQ(diff.Counts.Changed, c.Expected.Changed) << c.Language;
        EXPECT_EQ(diff.Counts.Removed, c.Expected.Removed) << c.Language;
        EXPECT_EQ(diff.Counts.Unchanged, c.Expected.Unchanged) << c.Language;
    }
}

} // namespace
