/*
 * Checks that counting a whole text gives the same result as classifying its lines one by one. A
 * text goes through CountText at once, through a TTextCounter in small blocks, or line by line
 * through a language's classifier, whose results are added up in TLineCounts. Classifiers and
 * counters carry comment and literal state from line to line, so a new one is made for each text.
 */
#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/engine/AsmClassifier.h"
#include "count/engine/BasicClassifier.h"
#include "count/engine/CppClassifier.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/TextCounter.h"
#include "lang/Languages.h"
#include "tests/count/TextModeLines.h"

namespace {

// The counts of lines classified one by one, as a text-mode read gives them.
template <class Classifier> TLineCounts ByLines(const std::vector<std::string>& lines) {
    // One classifier serves all the lines, in order, because a comment opened on one line decides
    // how the next is classed. The options must be the same as in InBlocks, or the two results
    // could not be compared.
    Classifier classifier(MakeCountOptions(true, true, true, 0));
    TLineCounts counts;
    for (const std::string& line : lines)
        counts.Add(classifier.Classify(line));
    return counts;
}

TLineCounts InBlocks(std::string_view text, LanguageCode code, std::size_t blockSize) {
    // LanguageOf is dereferenced unchecked, so the code must be one of a language that has a
    // classifier.
    TTextCounter counter(LanguageOf(code)->Classifier, MakeCountOptions(true, true, true, 0));
    // Feeding stops as soon as Feed returns false. An empty text is never fed at all, and Finish
    // must then give zeros.
    for (std::size_t i = 0; i < text.size(); i += blockSize) {
        if (!counter.Feed(text.substr(i, blockSize))) break;
    }
    return counter.Finish();
}

using TLines = std::vector<std::string>;

// Every text is cut into the lines a text-mode read gives, whatever the block
// size, so a line that spans blocks is still one line: carriage returns are
// dropped, Ctrl-Z ends the text, a last line needs no line feed.
TEST(CountText, TextModeLinesInEveryLanguage) {
    // The literals are split after \x1a because a hex escape takes in every hex digit that follows
    // it: written together, \x1ac would be one escape and not Ctrl-Z and a c.
    const std::pair<std::string, TLines> cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"REM\n;x\r\n  dc\n", {"REM", ";x", "  dc"}},
        {"R\rEM\r\n\r;\r", {"REM", ";"}},
        {"a\nb", {"a", "b"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r\r\nc", {"ab", "c"}},
        {"x\n\r", {"x"}},
        {"\r", {}},
        {"a\nb\x1a"
         "c\nd\n",
         {"a", "b"}},
        {"\x1a"
         "a\n",
         {}},
        {"a\n\x1a", {"a"}},
    };
    for (const auto& [text, lines] : cases) {
        // Blocks of one byte split every CR LF pair and every comment mark; 64 is longer than any
        // text here, so that it goes in as a single block.
        for (std::size_t block :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
            EXPECT_EQ(InBlocks(text, lcAsm, block), ByLines<TAsmClassifier>(lines)) << block;
            EXPECT_EQ(InBlocks(text, lcBasic, block), ByLines<TBasicClassifier>(lines)) << block;
            EXPECT_EQ(InBlocks(text, lcCpp, block), ByLines<TCppClassifier>(lines)) << block;
            EXPECT_EQ(InBlocks(text, lcPascal, block), ByLines<TPascalClassifier>(lines)) << block;
        }
    }
}

// The blank line in the middle adds to none of the three counts, so three lines give two
// executable ones, with or without the last line feed.
TEST(CountText, LastLineWithoutLineFeedIsCounted) {
    EXPECT_EQ(CountText("x = 1;\n\ny = 2;\n", lcCpp, {}), (TLineCounts{2, 0, 0}));
    EXPECT_EQ(CountText("x = 1;\n\ny = 2;", lcCpp, {}), (TLineCounts{2, 0, 0}));
    EXPECT_EQ(CountText("{ a }\nbegin", lcPascal, {}), (TLineCounts{1, 1, 0}));
    EXPECT_EQ(CountText("REM a\nPRINT", lcBasic, {}), (TLineCounts{1, 1, 0}));
    EXPECT_EQ(CountText("* a\n\tdc.w 1", lcAsm, MakeCountOptions(false, false, true, 0)),
              (TLineCounts{0, 1, 1}));
}

TEST(CountText, HundredThousandCharacterLineIsOneLine) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(CountText(longLine + "\n", lcCpp, {}), (TLineCounts{1, 0, 0}));
    TCountOptions brace;
    brace.Brace = true;
    // The carriage return is dropped before the brace option looks at the line, so the brace is
    // its last character. Both lines are other: the long one and the lone closing brace.
    EXPECT_EQ(CountText(longLine + "{\r\n}\n", lcCpp, brace), (TLineCounts{0, 0, 2}));
}

// Whole texts, counted at once and fed a byte or two at a time, as the lines
// one by one would count.
TEST(CountText, LiteralsAndCommentsAcrossLines) {
    struct TCase {
        LanguageCode code;
        std::string text;
        TLineCounts expected;
    };
    const TCase cases[] = {
        {lcCpp,
         "/*\n * Copyright\n * http://www.example.org/licenses/\n *\n */\nint main() {\n"
         "  return 0;\n}\n",
         {3, 5, 0}},
        {lcCpp, "glob(\"/tmp/*\");\nint x;\n/* c */\n", {2, 1, 0}},
        {lcCpp, "s = \"a\\\n/* b\\\r\nc\";\nint d; /* e\n*/\n", {4, 1, 0}},
        {lcCpp, "r = R\"--(\n/* x\n\n*/ )\"\n)--\";\n// y\n", {4, 1, 0}},
        {lcCpp, "c = '\\\\'; /* a\nb */\nn = 1'000; /* c\n*/\n", {2, 2, 0}},
        {lcCpp, "s = \"\x95\x5C\"; /* a\n\x95\x5C */\n", {1, 1, 0}},
        {lcPascal, "(* a\n\n b *)\nx := '{';\ny := 1; { z }\n", {2, 3, 0}},
        {lcPascal, "s := 'a''{'; (* b\n} *)\n", {1, 1, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CountText(c.text, c.code, {}), c.expected) << c.text;
        // Small blocks cut through escapes, comment marks and the two bytes of a Shift_JIS
        // character, so the counter has to remember across blocks what it has seen.
        for (std::size_t block : {std::size_t{1}, std::size_t{2}}) {
            TTextCounter counter(LanguageOf(c.code)->Classifier, {});
            for (std::size_t at = 0; at < c.text.size(); at += block)
                counter.Feed(std::string_view(c.text).substr(at, block));
            EXPECT_EQ(counter.Finish(), c.expected) << c.text << " in blocks of " << block;
        }
        TLineCounts byLine;
        // Both classifiers are made, but only the one of the case's language gets the lines.
        // Whatever is not C/C++ goes to the Pascal one, so a case in a third language would need
        // its own branch below.
        TCppClassifier cpp{TCountOptions{}};
        TPascalClassifier pascal{TCountOptions{}};
        for (const std::string& line : TextModeLines(c.text))
            byLine.Add(LanguageOf(c.code)->Classifier == TClassifier::Cpp ? cpp.Classify(line)
                                                                          : pascal.Classify(line));
        EXPECT_EQ(byLine, c.expected) << c.text;
    }
}

TEST(CountText, CommentStateCarriesAcrossLinesOfOneTextOnly) {
    const std::string text = "/* a\n\nb */\nx;\n";
    // The blank line lies inside the comment and counts as a comment, which makes three.
    EXPECT_EQ(CountText(text, lcCpp, {}), (TLineCounts{1, 3, 0}));
    // This text leaves its comment open on purpose; the next call must start outside a comment
    // again. The order of the two checks matters.
    EXPECT_EQ(CountText("/* open\n", lcCpp, {}), (TLineCounts{0, 1, 0}));
    EXPECT_EQ(CountText("x;\n", lcCpp, {}), (TLineCounts{1, 0, 0}));
}

TEST(CountText, OnlyCountedLanguagesCount) {
    for (int code : {0, 1, 6, 7, -1, 30000}) {
        EXPECT_FALSE(IsCountedLanguage(static_cast<LanguageCode>(code)));
        EXPECT_EQ(CountText("x\n", static_cast<LanguageCode>(code), {}), TLineCounts{}) << code;
    }
}

// The same lines in Shift_JIS and in UTF-8 give the same counts.
TEST(CountText, ShiftJisAndUtf8CopiesCountAlike) {
    // The third line ends in the bytes 81 7D, whose second byte equals a closing brace. Judged by
    // bytes it would be other and the result {1, 1, 2}; judged by characters it stays executable.
    const std::string sjis = "/* \x95\x5C\x8E\xA6 */\nputs(\"\x81\x7B\");\nx = \x81\x7D\n{\n";
    const std::string utf8 = "/* \xE8\xA1\xA8\xE7\xA4\xBA */\nputs(\"\xEF\xBC\x8B\");\nx = "
                             "\xC2\xB1\n{\n";
    TCountOptions brace;
    brace.Brace = true;
    EXPECT_EQ(CountText(sjis, lcCpp, brace), (TLineCounts{2, 1, 1}));
    EXPECT_EQ(CountText(utf8, lcCpp, brace), (TLineCounts{2, 1, 1}));
}

} // namespace

namespace {

// Counting a whole text must agree with classifying its lines one by one,
// whatever the lines hold and wherever they fall against 64-byte chunks.
TEST(CountText, AgreesWithLineByLineClassifying) {
    // The last two pieces are 71 and 131 bytes long, so one reaches into a second 64-byte chunk
    // and the other beyond two. No piece holds a line feed, a carriage return or Ctrl-Z; otherwise
    // the text would be cut into other lines than the list holds.
    const std::string pieces[] = {
        "x = 1;",
        "// c",
        "/* a",
        "b */",
        "*/ y",
        "  ",
        "",
        "{",
        "}",
        "int f() {",
        "\x81\x7B",
        "\x81\x7D }",
        "{ \x95\x5C",
        "s := '\xEF\xBC\x8B'; {",
        "REM x",
        "' y",
        "\tdc.w 1",
        "LBL",
        "; z",
        "* w",
        std::string(70, 'q') + "/",
        std::string(130, ' ') + "{",
    };
    // A fixed seed gives the same text on every run, so a failure can be repeated. The unsigned
    // product wraps around at 64 bits, which is well defined.
    uint64_t seed = 12345;
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The choice is taken from the upper bits, as the low bits of such a generator repeat
        // after short periods.
        std::string line = pieces[(seed >> 33) % std::size(pieces)];
        // About one line in three gets a second piece, which puts comment marks, quotes and braces
        // behind other code.
        if ((seed >> 20) % 3 == 0) line += " " + pieces[(seed >> 40) % std::size(pieces)];
        lines.push_back(line);
        text += line + "\n";
    }
    const TCountOptions options = MakeCountOptions(true, true, true, 0);
    // Every language gets the same text, although most pieces are written for one of them:
    // agreement is what counts here, not sensible source.
    for (LanguageCode code : {lcAsm, lcBasic, lcCpp, lcPascal}) {
        TLineCounts expected;
        TCppClassifier cpp(options);
        TAsmClassifier assembly(options);
        TBasicClassifier basic(options);
        TPascalClassifier pascal(options);
        for (const std::string& line : lines) {
            switch (LanguageOf(code)->Classifier) {
            case TClassifier::Asm:
                expected.Add(assembly.Classify(line));
                break;
            case TClassifier::Basic:
                expected.Add(basic.Classify(line));
                break;
            case TClassifier::Cpp:
                expected.Add(cpp.Classify(line));
                break;
            default:
                expected.Add(pascal.Classify(line));
                break;
            }
        }
        EXPECT_EQ(CountText(text, code, options), expected) << code;
    }
}

} // namespace
