/*
 * Checks what the line parser takes from source text: the names it adds to a label index and the
 * brace depth it returns for each line. One helper gives every line a fresh parser and index, so
 * nothing carries over between cases; the other feeds a whole list of lines to one parser, so
 * depth and open comments do. The last tests call the tokenizer and the index lookups directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "viewer/TLineParser.h"

namespace {

struct ParserCase {
    std::string line;
    std::vector<std::string> entries;
};

// Parses each line as the only line of a fresh file of that language.
void ExpectEntries(LanguageCode language, TTextEncoding encoding,
                   const std::vector<ParserCase>& cases) {
    for (const ParserCase& c : cases) {
        SCOPED_TRACE(c.line);
        TLabelIndex index(encoding);
        TLineParser parser(language, encoding, index);
        // The parser writes into the index passed to it, so the names are read from there; the
        // result carries only the flag and the depth. Line number 3 must come back in each entry.
        TParsedLine parsed = parser.ParseLine(c.line, 3);
        std::vector<std::string> names;
        for (const IndexEntry& entry : index.Entries()) {
            names.push_back(entry.name);
            EXPECT_EQ(entry.line, 3);
        }
        EXPECT_EQ(names, c.entries);
        // An entry with an empty name counts too: the flag follows the number of entries, not
        // their text.
        EXPECT_EQ(parsed.isFunction, !c.entries.empty());
    }
}

// Depth after each line of a file.
std::vector<int> Depths(const std::vector<std::string>& lines,
                        TTextEncoding encoding = TTextEncoding::Utf8) {
    TLabelIndex index(encoding);
    // One parser sees all lines in order, because a block comment or brace opened on one line
    // affects the next.
    TLineParser parser(lcCpp, encoding, index);
    std::vector<int> depths;
    for (std::size_t i = 0; i < lines.size(); ++i)
        depths.push_back(parser.ParseLine(lines[i], static_cast<int>(i)).depth);
    return depths;
}

} // namespace

// The token must start in the first column, so a leading blank, tab or comma means no label. A
// colon ends it even with code right behind, as in LABEL1:MOV.
TEST(LineParser, AssemblyLabelsAreFirstColumnTokens) {
    ExpectEntries(lcAsm, TTextEncoding::Utf8,
                  {
                      {"START:", {"START"}},
                      {"MAIN PROC NEAR", {"MAIN"}},
                      {"LOOP1 DB 0", {"LOOP1"}},
                      {"LABEL1:MOV AX,BX", {"LABEL1"}},
                      {"\tMOV AX,BX", {}},
                      {" MOV AX,BX", {}},
                      {"; comment", {}},
                      {"* comment", {}},
                      {"", {}},
                      {",;x", {}},
                      {"表示:", {"表示"}},
                  });
}

// Only the three letters at the line start are matched, with case, and the following token becomes
// the name. So "Subtotal = 1" yields "=", while a bare "Sub" has no second token and yields
// nothing.
TEST(LineParser, BasicSubroutines) {
    ExpectEntries(lcBasic, TTextEncoding::Utf8,
                  {
                      {"Sub Main()", {"Main"}},
                      {"Subtotal = 1", {"="}},
                      {"Sub", {}},
                      {"Private Sub X", {}},
                      {"\tSub X", {}},
                      {"sub X", {}},
                  });
}

// A "(" or ":" ends the name but a semicolon does not, hence "Init;". The keyword counts only in
// lower case and in the first column.
TEST(LineParser, PascalFunctionsAndProcedures) {
    ExpectEntries(lcPascal, TTextEncoding::Utf8,
                  {
                      {"procedure Draw(x: Integer);", {"Draw"}},
                      {"function Max: Integer;", {"Max"}},
                      {"procedure Init;", {"Init;"}},
                      {"PROCEDURE Init;", {}},
                      {"  procedure Init;", {}},
                      {"function", {}},
                  });
}

// Each "(" outside quotes and comments adds the token before it, so a line can give several
// entries: the third "(" in the f line follows a ")" and adds an empty name. A "(" with nothing
// but blanks before it adds none. Lines ending in ";" or "," here give no entries, which keeps
// prototypes and table rows out.
TEST(LineParser, CppFunctionsAtDepthZero) {
    ExpectEntries(lcCpp, TTextEncoding::Utf8,
                  {
                      {"int main(int argc, char *argv[])", {"main"}},
                      {"static void near Draw (HDC dc)", {"Draw"}},
                      {"DEFINE_RESPONSE_TABLE1(TMdlDraw, TWindow)", {"DEFINE_RESPONSE_TABLE1"}},
                      {"int f(void);", {}},
                      {"EV_COMMAND(101, CmSearch),", {}},
                      {"int f(int (*g)(int))", {"f", "int", ""}},
                      {"(1)", {}},
                      // Only blanks before the "(": no entry, nothing before the line read.
                      {"   (x)", {}},
                      {"\t(x)", {}},
                      {"puts(\"f(x)\")", {"puts"}},
                      {"/* f(x) */", {}},
                      {"g(x) // h(y)", {"g"}},
                      {"#define M(x) x", {}},
                      {"int *p(void)", {"p"}},
                      // Comment marks that open nothing: a URL inside a comment,
                      // a "/*" in quotes.
                      {"/* see http://x */ int f(void)", {"f"}},
                      {"s = \"/*\", g(x)", {"g"}},
                  });
}

TEST(LineParser, OtherLanguagesMakeNoEntries) {
    ExpectEntries(lcOther, TTextEncoding::Utf8, {{"START:", {}}, {"int main()", {}}});
    ExpectEntries(lcProgram, TTextEncoding::Utf8, {{"START:", {}}});
}

TEST(LineParser, LongNamesAreCutAtACharacterBoundary) {
    // Names keep at most 47 bytes. After 46 letters a three-byte or two-byte character would pass
    // that limit, so it is dropped whole and 46 bytes remain.
    const std::string ascii46(46, 'n');
    ExpectEntries(lcAsm, TTextEncoding::Utf8,
                  {
                      {std::string(60, 'a') + ":", {std::string(47, 'a')}},
                      {ascii46 + "\xe3\x81\x82" + ":", {ascii46}},
                  });
    ExpectEntries(lcAsm, TTextEncoding::Cp932, {{ascii46 + "\x82\xa0:", {ascii46}}});
}

TEST(LineParser, CppDepthEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> depths;
    };
    const Case cases[] = {
        {"plain block", {"int f(void)", "{", "  x = 1;", "}"}, {0, 1, 1, 0}},
        {"\"#\" stops the scan", {"#define OPEN {", "x = 1; # {", "{"}, {0, 0, 1}},
        {"\"#\" in a string stops it too", {"s = \"#\"; {"}, {0}},
        {"\"//\" inside a block comment is comment text",
         {"/* a // b */", "{", "*/", "{"},
         {0, 1, 1, 2}},
        {"a URL in a comment",
         {"/* see http://example.com */ {", "/* http://x", "{ */ {"},
         {1, 1, 2}},
        {"comment marks in quotes",
         {"s = \"/*\"; {", "s = \"//\"; {", "c = '/'; /* {", "} */ {"},
         {1, 2, 2, 3}},
        {"\"}\" at depth 0", {"}", "{", "}", "}"}, {0, 1, 0, 0}},
        {"one-character lines", {"{", "{", "}"}, {1, 2, 1}},
        {"braces in quotes", {"s = \"{\"; c = '{';", "s = \"\\\"{\";"}, {0, 0}},
        {"closed comment", {"/* { */ {"}, {1}},
        {"comment over lines", {"/* {", "{ */ {"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Depths(c.lines), c.depths);
    }
}

TEST(LineParser, ShiftJisSecondBytesAreNoDelimiters) {
    // ＋ is 81 7B, ± is 81 7D, 表 is 95 5C: their second bytes look like "{",
    // "}" and a backslash.
    EXPECT_EQ(Depths({"x = 1; /* \x81\x7b */", "y = \x81\x7b;"}, TTextEncoding::Cp932),
              (std::vector<int>{0, 0}));
    EXPECT_EQ(Depths({"if (a) {", "b = \x81\x7d;"}, TTextEncoding::Cp932),
              (std::vector<int>{1, 1}));
    // Read byte by byte, 5C would escape the closing quote, the string would run on over the "{"
    // and the depth would stay 0.
    EXPECT_EQ(Depths({"puts(\"\x95\x5c\"); {"}, TTextEncoding::Cp932), (std::vector<int>{1}));
    ExpectEntries(lcCpp, TTextEncoding::Cp932, {{"int f\x81\x7b(void)", {"f\x81\x7b"}}});
}

TEST(LineParser, NextTokenSkipsSeparatorsAndFlagsComments) {
    TLabelIndex index;
    TLineParser parser(lcAsm, TTextEncoding::Utf8, index);
    std::string token;
    // The result is the offset just past the token, ready to be passed back in: MOV fills bytes 3
    // to 5, so the next search starts at 6. A comment returns no offset but still fills the token.
    // A ";" inside a token does not start a comment.
    std::optional<std::size_t> end = parser.NextToken("\t, MOV AX,BX", 0, token);
    ASSERT_TRUE(end);
    EXPECT_EQ(token, "MOV");
    EXPECT_EQ(*end, 6u);
    end = parser.NextToken("\t, MOV AX,BX", *end, token);
    EXPECT_EQ(token, "AX");
    EXPECT_FALSE(parser.NextToken("  ;note", 0, token));
    EXPECT_EQ(token, ";note");
    EXPECT_FALSE(parser.NextToken("*x", 0, token));
    ASSERT_TRUE(parser.NextToken("a;b c", 0, token));
    EXPECT_EQ(token, "a;b");
}

// Duplicates are all kept, and a lookup returns the line of the first, 0 rather than 9. Since 0 is
// a real line, NotFound has to be negative.
TEST(LabelIndex, FindLabelTellsNotFoundFromTheFirstLine) {
    TLabelIndex index;
    index.AddEntry("START", 0);
    index.AddEntry("LOOP", 7);
    index.AddEntry("START", 9);
    EXPECT_EQ(index.FindLabel("START"), 0);
    EXPECT_EQ(index.FindLabel("LOOP"), 7);
    EXPECT_EQ(index.FindLabel("loop"), TLabelIndex::NotFound);
    EXPECT_EQ(index.FindLabel("NONE"), TLabelIndex::NotFound);
    EXPECT_LT(TLabelIndex::NotFound, 0);
    ASSERT_NE(index.EntryAt(2), nullptr);
    EXPECT_EQ(index.EntryAt(2)->line, 9);
    EXPECT_EQ(index.EntryAt(3), nullptr);
    EXPECT_EQ(index.EntryAt(-1), nullptr);
    EXPECT_EQ(index.LabelCount(), 3);
}
