#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "base/LanguageCode.h"
#include "count/engine/TextCounter.h"
#include "lang/Languages.h"
#include "tests/common/TempDir.h"
#include "tests/count/CaseOptions.h"

namespace {

using namespace std::string_literals;

struct TBytesCase {
    const char* What;
    LanguageCode Code;
    TCountOptions Options;
    std::string Bytes;
    TLineCounts Expected;
};

TLineCounts CountInBlocks(std::string_view bytes, std::size_t block, const TBytesCase& c) {
    TTextCounter counter(LanguageOf(c.Code)->Classifier, c.Options);
    for (std::size_t at = 0; at < bytes.size(); at += block)
        if (!counter.Feed(bytes.substr(at, block))) break;
    return counter.Finish();
}

// Whole, in blocks of a few bytes (so that every pair and every line end
// falls across a block), and read from a file: the same counts, no error.
void ExpectCounts(std::span<const TBytesCase> cases) {
    TTempDir dir;
    for (const TBytesCase& c : cases) {
        EXPECT_EQ(CountText(c.Bytes, c.Code, c.Options), c.Expected) << c.What;
        for (std::size_t block : {1, 2, 3, 7})
            EXPECT_EQ(CountInBlocks(c.Bytes, block, c), c.Expected)
                << c.What << ", blocks " << block;
        const TFileCount file = CountFile(dir.Write("case", c.Bytes), c.Code, c.Options);
        EXPECT_EQ(file.Error, std::nullopt) << c.What;
        EXPECT_EQ(file.Counts, c.Expected) << c.What << ", from a file";
    }
}

// NUL and other control bytes are text, never blanks; Ctrl-Z ends the text
// even in a binary file.
TEST(BadBytes, BinaryFilesAndNulBytes) {
    const std::string elf = "\x7f"
                            "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3e\0\x01\0\0\0\n\n\r\n"s;
    const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n"s;
    const TBytesCase cases[] = {
        {"NUL bytes alone", lcCpp, Plain, "\0\0\0\n"s, {1, 0, 0}},
        {"NUL bytes in a block comment", lcCpp, Plain, "/*\0\n\0*/\n\0\n"s, {1, 2, 0}},
        {"a NUL after a brace", lcCpp, Brace, "x {\0// c\n"s, {1, 0, 0}},
        {"NUL bytes in a Pascal comment", lcPascal, Plain, "{\0}\n\0\n"s, {1, 1, 0}},
        {"a NUL label", lcAsm, Label, "\0 ;c\n\t\0\n"s, {1, 1, 0}},
        {"a NUL before REM", lcBasic, Plain, "\0REM\n REM\0\n"s, {1, 1, 0}},
        {"an ELF header and a Ctrl-Z", lcCpp, Plain, elf + "\x1a/* after */\nx\n", {1, 0, 0}},
        {"an ELF header in Pascal", lcPascal, Plain, elf + "\x1a{\n", {1, 0, 0}},
        {"a PNG header (Ctrl-Z at byte 6)", lcCpp, Plain, png, {1, 0, 0}},
        {"a PNG header in assembly", lcAsm, Label, png, {0, 0, 0}},
        {"a PNG header in BASIC", lcBasic, Plain, png, {1, 0, 0}},
        {"a Ctrl-Z inside a comment", lcPascal, Plain, "{ a\x1a }\nx\n"s, {0, 1, 0}},
        {"carriage returns inside lines", lcCpp, Brace, "x\r{\n{\r \n\r\r\n"s, {1, 0, 1}},
    };
    ExpectCounts(cases);
}

// A line that is not valid UTF-8 is read as Shift_JIS where a brace could be
// the second byte of a pair: the whole line decides, not the bytes around it.
TEST(BadBytes, InvalidUtf8) {
    const TBytesCase cases[] = {
        {"a cut UTF-8 sequence", lcPascal, Plain, "{ \xc3 }\nx\n", {1, 1, 0}},
        {"an overlong form", lcPascal, Plain, "{ \xc0\xaf}\nx\n", {1, 1, 0}},
        {"a surrogate", lcPascal, Plain, "{ \xed\xa0\x80}\nx\n", {1, 1, 0}},
        {"E0 and a brace pair up", lcPascal, Plain, "{ \xe0}\nx\n", {0, 2, 0}},
        {"valid UTF-8 before a brace", lcPascal, Plain, "{ \xe3\x81\x82}\nx\n", {1, 1, 0}},
        {"the same, one bad byte behind", lcPascal, Plain, "{ \xe3\x81\x82}\xff\nx\n", {0, 2, 0}},
        {"valid UTF-8, brace last", lcCpp, Brace, "x = \xe3\x81\x82}\n", {0, 0, 1}},
        {"the same, one bad byte before", lcCpp, Brace, "\xff x\xe3\x81\x82}\n", {1, 0, 0}},
        {"a bad byte in a block comment", lcCpp, Plain, "/* \xff */ x\n/* \xc3\n*/\n", {1, 2, 0}},
        {"a bad byte in the first column", lcAsm, Label, "\xff ;c\n \xff\n", {1, 1, 0}},
        {"a bad byte before REM", lcBasic, Plain, " \xffREM\n'\xff\n", {1, 1, 0}},
    };
    ExpectCounts(cases);
}

// A lead byte pairs only with a trail byte: never with a line feed, the end
// of the file or a Ctrl-Z, while a carriage return between them is dropped.
TEST(BadBytes, ShiftJis) {
    const TBytesCase cases[] = {
        {"a kanji before a brace", lcCpp, Brace, "s = \x8a\xbf{\n", {0, 0, 1}},
        {"a pair whose second byte is a brace", lcCpp, Brace, "s = \x95\x5c\x81\x7d\n", {1, 0, 0}},
        {"a lead byte at the end of a line", lcCpp, Brace, "x\x81\n}\n", {1, 0, 1}},
        {"a lead byte before CR LF", lcCpp, Brace, "x\x81\r\n}\r\n", {1, 0, 1}},
        {"a lead byte at the end of the file", lcCpp, Brace, "}\n{\x81", {1, 0, 1}},
        {"a pair at the end of the file", lcCpp, Brace, "x\x81}", {1, 0, 0}},
        {"two lead Bytes, then a brace", lcCpp, Brace, "x\x81\x81}\n", {0, 0, 1}},
        {"a lead byte before a Ctrl-Z", lcCpp, Brace, "x\x81\x1a}\n", {1, 0, 0}},
        {"a lead byte, CR, a brace", lcCpp, Brace, "x\x81\r}\n", {1, 0, 0}},
        {"a comment open at a lead byte", lcPascal, Plain, "{ \x81\n}\nx\n", {1, 2, 0}},
        {"a pair with a backslash", lcPascal, Plain, "{ \x95\x5c}\nx\n", {1, 1, 0}},
        {"a pair with a closing brace", lcPascal, Plain, "{ \x81}\nx\n", {0, 2, 0}},
        {"that pair, then a brace", lcPascal, Plain, "{ \x81}}\nx\n", {1, 1, 0}},
        {"a half-width katakana", lcPascal, Plain, "{ \xb1}\nx\n", {1, 1, 0}},
        {"a lead byte at the end of the file", lcPascal, Plain, "x\n{ \x81", {1, 1, 0}},
        {"a lead byte before a Ctrl-Z", lcPascal, Plain, "{\x81\x1a}\nx\n", {0, 1, 0}},
        {"a full-width blank in a label", lcAsm, Label, "\x81\x40 ;c\nL\x81\n", {0, 1, 0}},
        {"a full-width letter before dc",
         lcAsm,
         DataArea,
         "\t\x82\x60"
         "dc.w\n\tdc\x81",
         {1, 0, 1}},
        {"a lead byte before REM", lcBasic, Plain, "\x81REM\n 'x\x81", {1, 1, 0}},
    };
    ExpectCounts(cases);
}

} // namespace
