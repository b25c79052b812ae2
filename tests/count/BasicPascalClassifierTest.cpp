/*
 * Checks how lines of BASIC and Pascal source are classed, and for Pascal also which comment state
 * a line leaves behind. BASIC lines are judged one by one, so a single classifier serves the whole
 * table. A Pascal line depends on whether a comment is still open from the line before, so each
 * row sets the starting state, classifies one line and then reads the state the next line would
 * start in.
 */
#include "count/engine/BasicClassifier.h"
#include "count/engine/PascalClassifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BasicClassifier, WorkedLines) {
    // REM counts only at the start of the line after blanks, in all capitals or all small letters,
    // so Rem and a REM behind a line number are Executable. It is matched as a prefix with no
    // check for a word end, which makes REMAIN = 1 a Comment.
    const std::pair<std::string, LineClass> cases[] = {
        {"PRINT X", LineClass::Executable},
        {"' note", LineClass::Comment},
        {"   REM note", LineClass::Comment},
        {"rem note", LineClass::Comment},
        {"Rem note", LineClass::Executable},
        {"REMAIN = 1", LineClass::Comment},
        {"10 REM note", LineClass::Executable},
        {"X = 1 ' note", LineClass::Executable},
        {"", LineClass::None},
        {" \t ", LineClass::None},
        {"\t'\x95\x5C", LineClass::Comment},
    };
    TBasicClassifier classifier{TCountOptions{}};
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(classifier.Classify(line), expected) << line;
}

namespace State = PascalStart;

struct TPascalCase {
    uint8_t start; // where the line starts: false outside, true inside a brace comment
    std::string line;
    LineClass expected;
    // The state carried into the next line. It is checked apart from the class because the two can
    // differ: code followed by an opening brace is Executable yet leaves the comment open.
    uint8_t after;
};

// Builds a new classifier for each row so that no state leaks between rows. Start() must be read
// after Classify(), which moves it on from c.start.
void Check(const TPascalCase& c) {
    TPascalClassifier classifier{TCountOptions{}, {c.start, {}}};
    EXPECT_EQ(classifier.Classify(c.line), c.expected) << c.line;
    EXPECT_EQ(classifier.Start().State, c.after) << c.line;
}

TEST(PascalClassifier, WorkedLines) {
    // Any code outside a comment makes the whole line Executable, as in "end } x := 1;". An empty
    // line is None outside a comment but Comment inside one.
    const TPascalCase cases[] = {
        {false, "begin", LineClass::Executable, State::Outside},
        {false, "{ note }", LineClass::Comment, State::Outside},
        {false, "x := 1; { note }", LineClass::Executable, State::Outside},
        {false, "{ start of a comment", LineClass::Comment, State::InBrace},
        {true, "any text", LineClass::Comment, State::InBrace},
        {true, "", LineClass::Comment, State::InBrace},
        {true, "end of comment }", LineClass::Comment, State::Outside},
        {true, "end } x := 1;", LineClass::Executable, State::Outside},
        {true, "{ no nesting", LineClass::Comment, State::InBrace},
        {false, "(* old style *)", LineClass::Comment, State::Outside},
        {false, "// not a comment", LineClass::Executable, State::Outside},
        {false, "{$R *.RES}", LineClass::Comment, State::Outside},
        {false, "}", LineClass::Executable, State::Outside},
        {false, "s := '{';", LineClass::Executable, State::Outside},
        {false, "", LineClass::None, State::Outside},
        {false, "  \t", LineClass::None, State::Outside},
    };
    for (const TPascalCase& c : cases)
        Check(c);
}

TEST(PascalClassifier, StringsAndParenStarComments) {
    // A comment closes only with the mark of its own kind, and quotes inside it mean nothing. In
    // 'it''s {' the doubled quote keeps the string going, so the brace stays text; a string left
    // open ends with its line. The star of an opening mark cannot also close it: (*) leaves the
    // comment open, while (**) closes it.
    const TPascalCase cases[] = {
        {State::Outside, "s := 'it''s {'; x := 1;", LineClass::Executable, State::Outside},
        {State::Outside, "s := '(* no *)'; { c", LineClass::Executable, State::InBrace},
        {State::Outside, "s := 'open { x", LineClass::Executable, State::Outside},
        {State::Outside, "(* a", LineClass::Comment, State::InParen},
        {State::InParen, "b } still", LineClass::Comment, State::InParen},
        {State::InParen, "", LineClass::Comment, State::InParen},
        {State::InParen, "c *) x := 1;", LineClass::Executable, State::Outside},
        {State::InParen, "' *)", LineClass::Comment, State::Outside},
        {State::InBrace, "(* b *) still", LineClass::Comment, State::InBrace},
        {State::InBrace, "*) ' }", LineClass::Comment, State::Outside},
        {State::Outside, "{ a *) b }", LineClass::Comment, State::Outside},
        {State::Outside, "(*) still open", LineClass::Comment, State::InParen},
        {State::Outside, "(**) x", LineClass::Executable, State::Outside},
        {State::Outside, "x := (a*b)*(c); *)", LineClass::Executable, State::Outside},
        {State::Outside, "WriteLn('\x95\x5C{'); { c", LineClass::Executable, State::InBrace},
    };
    for (const TPascalCase& c : cases)
        Check(c);
}

// In Shift_JIS "＋" is 81 7B and "±" 81 7D: second bytes that look like braces.
// The same lines in UTF-8 must give the same result.
TEST(PascalClassifier, ShiftJisSecondBytesAreNoBraces) {
    // In the row that starts inside a comment with 81 7D, taking 7D for a closing brace would end
    // the comment there and make the rest Executable. Where a real brace follows the pair, that
    // brace ends it.
    const TPascalCase cases[] = {
        {false, "WriteLn('\x81\x7B');", LineClass::Executable, State::Outside},
        {false, "WriteLn('\xEF\xBC\x8B');", LineClass::Executable, State::Outside},
        {false, "{ \x81\x7B }", LineClass::Comment, State::Outside},
        {true, "\x81\x7D \x95\x5C", LineClass::Comment, State::InBrace},
        {true, "\xC2\xB1 \xE8\xA1\xA8", LineClass::Comment, State::InBrace},
        {true, "\x81\x7D } x := 1;", LineClass::Executable, State::Outside},
        {false, "x := 1; { \x95\x5C", LineClass::Executable, State::InBrace},
        // A lead byte without a trail byte stands alone; the brace is real.
        {false, "x \x81 { y", LineClass::Executable, State::InBrace},
        {false, "\xB1 { y }", LineClass::Executable, State::Outside},
    };
    for (const TPascalCase& c : cases)
        Check(c);
}

} // namespace
