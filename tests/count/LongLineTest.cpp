#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/LanguageCode.h"
#include "count/LanguageCount.h"
#include "lang/Languages.h"
#include "tests/common/TempDir.h"
#include "tests/count/CaseOptions.h"
#include "tests/count/MemoryLimit.h"

namespace {

using namespace std::string_literals;

// One line of Head, Fill repeated to about the length asked for, and Tail:
// the fill's units are whole, so a run of Shift_JIS lead bytes keeps its
// parity (the units of two bytes) whatever the length.
struct TLongCase {
    const char* What;
    LanguageCode Code;
    TCountOptions Options;
    std::string Head, Fill, Tail;
    TLineCounts Expected;
    bool FiftyMegabytes = false; // among the few also counted as a 50 MB line

    std::string Text(std::size_t length) const {
        std::string text = Head;
        text.reserve(length + Head.size() + Tail.size());
        for (std::size_t n = length / Fill.size(); n > 0; --n)
            text += Fill;
        return text + Tail;
    }
};

// The code of a language of the table.
LanguageCode Code(const char* name) {
    return LanguageNamed(name)->Code;
}

const std::string A = "\xe3\x81\x82"; // U+3042 in UTF-8, three lead bytes in Shift_JIS

const TLongCase LongCases[] = {
    {"an even run of lead bytes, a brace", lcCpp, Brace, "x", "\x81\x81", "}\n", {0, 0, 1}},
    {"an odd run of lead bytes, a brace",
     lcCpp,
     Brace,
     "x\x81",
     "\x81\x81",
     "}\n",
     {1, 0, 0},
     true},
    {"a brace, then blanks", lcCpp, Brace, "x = 1; {", " ", "\n", {1, 0, 0}},
    {"blanks, then a brace", lcCpp, Brace, "x", " ", "{\n", {0, 0, 1}},
    {"NUL bytes in a block comment", lcCpp, Plain, "/*", "\0"s, "*/\nx\n", {1, 1, 0}, true},
    {"blanks before a line comment", lcCpp, Plain, "", " ", "// c\n", {0, 1, 0}},
    {"NUL bytes and a brace, no line feed", lcCpp, Brace, "", "\0"s, "}", {0, 0, 1}},
    {"an even run of lead bytes closes",
     lcPascal,
     Plain,
     "{",
     "\x81\x81",
     "}\nx\n",
     {1, 1, 0},
     true},
    {"an odd run of lead bytes stays open",
     lcPascal,
     Plain,
     "{\x81",
     "\x81\x81",
     "}\nx\n",
     {0, 2, 0}},
    {"valid UTF-8 closes", lcPascal, Plain, "{", A + A, "}\nx\n", {1, 1, 0}},
    {"even Shift_JIS pairs, one bad byte at the end",
     lcPascal,
     Plain,
     "{",
     A + A,
     "}\xff\nx\n",
     {2, 0, 0}},
    {"odd Shift_JIS pairs, one bad byte at the end",
     lcPascal,
     Plain,
     "{" + A,
     A + A,
     "}\xff\nx\n",
     {0, 2, 0},
     true},
    {"code, then NUL bytes, no line feed", lcPascal, Plain, "x { ", "\0"s, "", {1, 0, 0}},
    {"a long label, then a comment", lcAsm, Label, "L", "L", " ;c\n", {0, 1, 0}},
    {"blanks before a directive", lcAsm, DataArea, "", " ", "dc.w 1\n", {0, 0, 1}},
    {"a long label before a directive",
     lcAsm,
     LabelDataArea,
     "LBL",
     "x",
     " dc.w 1\n",
     {0, 0, 1},
     true},
    {"blanks before REM", lcBasic, Plain, "", " ", "REM x\n", {0, 1, 0}, true},
    {"tabs before a statement", lcBasic, Plain, "", "\t", "PRINT\n", {1, 0, 0}},
    // The generic classifier.
    {"comment marks in a long string",
     Code("python"),
     Plain,
     "s = '''",
     "x # ",
     "'''\n# c\n",
     {1, 1, 0},
     true},
    {"nested comments on a long line",
     Code("rust"),
     Plain,
     "/* ",
     "/* */ ",
     " */\nx\n",
     {1, 1, 0},
     true},
    {"a long raw string", Code("c++"), Plain, "R\"x(", ")\" /* ", ")x\";\n// c\n", {1, 1, 0}},
    {"a long script element",
     Code("html"),
     Plain,
     "<script>",
     "x; ",
     "</script>\n<!-- c -->\n",
     {1, 1, 0}},
    {"a long Shift_JIS comment", Code("lua"), Plain, "-- ", "\x83\x5c", "\nx\n", {1, 1, 0}},
    {"blanks before a batch comment", Code("batch"), Plain, "", " ", "@rem x\n", {0, 1, 0}, true},
    {"blanks, then a here-document", Code("sh"), Plain, "", " ", "cat <<E\n# t\nE\n", {3, 0, 0}},
};

// Lines longer than what a counter keeps of a line, and longer than a read
// block; whole, fed in blocks and read from a file.
TEST(LongLines, CountAsShortOnes) {
    TTempDir dir;
    for (std::size_t length : {100, 70 * 1024, 300 * 1024}) {
        for (const TLongCase& c : LongCases) {
            const std::string text = c.Text(length);
            EXPECT_EQ(CountText(text, c.Code, c.Options), c.Expected) << c.What << ", " << length;
            const TFileCount blocks =
                CountInLanguage(c.Code, c.Options, [&text](const TBlockConsumer& consume) {
                    for (std::size_t at = 0; at < text.size(); at += 4093)
                        consume(std::string_view(text).substr(at, 4093));
                    return std::optional<std::string>();
                });
            EXPECT_EQ(blocks.Counts, c.Expected) << c.What << ", " << length << " in blocks";
            const TFileCount file = CountFile(dir.Write("long", text), c.Code, c.Options);
            EXPECT_EQ(file.Error, std::nullopt);
            EXPECT_EQ(file.Counts, c.Expected) << c.What << ", " << length << " from a file";
        }
    }
}

// A 50 MB line counts in less memory than the line takes, and the same when
// the file is given to several threads.
TEST(LongLines, FiftyMegabyteLinesCountInBoundedMemory) {
    constexpr std::size_t Length = 50 << 20;
    constexpr uint64_t Headroom = 32 << 20;
    TTempDir dir;
    const std::string path = dir / "long";
    for (const TLongCase& c : LongCases) {
        if (!c.FiftyMegabytes) continue;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Text(Length);
        EXPECT_EQ(CountWithinMemory(path, c.Code, c.Options, Headroom), c.Expected) << c.What;
        const TFileCount parallel = CountFileParallel(path, c.Code, c.Options, 4);
        EXPECT_EQ(parallel.Error, std::nullopt);
        EXPECT_EQ(parallel.Counts, c.Expected) << c.What << ", on 4 threads";
    }
}

} // namespace
