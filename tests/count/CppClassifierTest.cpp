/*
 * Checks how TCppClassifier classes one line at a time and which state it hands on to the next.
 * Most tests are tables whose rows give a start state, a line, the expected class and the state
 * afterwards; Check runs a row on a classifier of its own. Raw strings have their own table, since
 * their state includes a delimiter. Two tests instead send several lines through one classifier.
 */
#include "count/engine/CppClassifier.h"

#include <gtest/gtest.h>

#include <string>

#include "count/engine/LineStart.h"

namespace {

namespace State = CppStart;

// The rows that write false and true for start rely on these becoming 0 and 1, the values of
// Outside and InBlock. The other states have to be written by name.
struct TCppCase {
    uint8_t start; // where the line starts: false outside, true inside a block comment
    bool brace;
    std::string line;
    LineClass expected;
    uint8_t after;
};

// Start is read after Classify, when it tells how the following line begins. Only its State is
// compared, so a row that ends inside a raw string belongs in the TRawCase table, where the
// delimiter is checked too.
void Check(const TCppCase& c) {
    TCountOptions options;
    options.Brace = c.brace;
    TCppClassifier classifier(options, {c.start, {}});
    EXPECT_EQ(classifier.Classify(c.line), c.expected) << c.line;
    EXPECT_EQ(classifier.Start().State, c.after) << c.line;
}

TEST(CppClassifier, WorkedLines) {
    // The brace option wants the brace as the very last character before a line comment or the
    // line's end. So "{// open" is other, but "{ // open" and "{ " are executable because a blank
    // comes last, and "};" because of the semicolon. An empty line is None outside a comment and
    // Comment inside one.
    const TCppCase cases[] = {
        {false, false, "x = 1;", LineClass::Executable, State::Outside},
        {false, false, "// note", LineClass::Comment, State::Outside},
        {false, false, "x = 1; // note", LineClass::Executable, State::Outside},
        {false, false, "/* start of a block", LineClass::Comment, State::InBlock},
        {true, false, "any text", LineClass::Comment, State::InBlock},
        {true, false, "", LineClass::Comment, State::InBlock},
        {true, false, "   ", LineClass::Comment, State::InBlock},
        {true, false, "end of block */", LineClass::Comment, State::Outside},
        {true, false, "end */ x = 1;", LineClass::Executable, State::Outside},
        {false, false, "a /* b */ c", LineClass::Executable, State::Outside},
        {false, false, "/* a */", LineClass::Comment, State::Outside},
        {false, false, "/* a */ /* b", LineClass::Comment, State::InBlock},
        {false, false, "x = 1; /* start", LineClass::Executable, State::InBlock},
        {true, false, "// text", LineClass::Comment, State::InBlock},
        {true, false, "text // more", LineClass::Comment, State::InBlock},
        {true, false, "/* no nesting", LineClass::Comment, State::InBlock},
        {false, false, "", LineClass::None, State::Outside},
        {false, false, " \t ", LineClass::None, State::Outside},
        {false, false, "*/ x", LineClass::Executable, State::Outside},
        {false, false, "s = \"/*\";", LineClass::Executable, State::Outside},
        {false, true, "int main() {", LineClass::Other, State::Outside},
        {false, true, "}", LineClass::Other, State::Outside},
        {false, true, "} else {", LineClass::Other, State::Outside},
        {false, true, "{// open", LineClass::Other, State::Outside},
        {false, true, "{ // open", LineClass::Executable, State::Outside},
        {false, true, "{ ", LineClass::Executable, State::Outside},
        {false, true, "};", LineClass::Executable, State::Outside},
        {false, true, "/* c */ {", LineClass::Other, State::Outside},
        {false, false, "int main() {", LineClass::Executable, State::Outside},
        {false, true, "/* { */", LineClass::Comment, State::Outside},
    };
    for (const TCppCase& c : cases)
        Check(c);
}

// A licence header's URL neither ends nor opens anything in a block comment.
TEST(CppClassifier, LineCommentMarksInsideABlockCommentAreCommentText) {
    const TCppCase cases[] = {
        {State::Outside, false, "/* see http://example.com", LineClass::Comment, State::InBlock},
        {State::InBlock, false, " * http://example.com/a//b", LineClass::Comment, State::InBlock},
        {State::InBlock, false, "// text */", LineClass::Comment, State::Outside},
        {State::InBlock, false, "http://x */ int y;", LineClass::Executable, State::Outside},
        {State::InBlock, false, "/* /* still one", LineClass::Comment, State::InBlock},
        {State::Outside, false, "/* a // b */ x;", LineClass::Executable, State::Outside},
        {State::Outside, false, "/* a // b */", LineClass::Comment, State::Outside},
        {State::Outside, false, "x; // a /* b", LineClass::Executable, State::Outside},
        {State::Outside, true, "{ /* // */", LineClass::Executable, State::Outside},
    };
    for (const TCppCase& c : cases)
        Check(c);
}

TEST(CppClassifier, CommentMarksInsideLiteralsAreCode) {
    const TCppCase cases[] = {
        {State::Outside, false, "glob(\"/tmp/*\");", LineClass::Executable, State::Outside},
        {State::Outside, false, "s = \"*/\";", LineClass::Executable, State::Outside},
        {State::Outside, false, "s = \"// no\"; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = '/'; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = '\"'; /* c */", LineClass::Executable, State::Outside},
        {State::Outside, false, "s = \"'\"; // c", LineClass::Executable, State::Outside},
        {State::Outside, false, "\"a\" /* b */ \"c\"", LineClass::Executable, State::Outside},
        {State::InBlock, false, "\" */ x", LineClass::Executable, State::Outside},
        {State::InBlock, false, "it's */", LineClass::Comment, State::Outside},
        {State::Outside, false, "// \"open", LineClass::Comment, State::Outside},
        {State::Outside, false, "/* \" */ x;", LineClass::Executable, State::Outside},
        // A literal left open ends at the line's end.
        {State::Outside, false, "s = \"open /* x", LineClass::Executable, State::Outside},
        {State::Outside, false, "c = 'x /* y", LineClass::Executable, State::Outside},
        // A digit separator opens nothing; a prefixed character literal does.
        {State::Outside, false, "n = 1'000'000; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "n = 0xFF'FF; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = u8'/'; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = L'/'; // c", LineClass::Executable, State::Outside},
        {State::Outside, false, "c = 'a'; /* c", LineClass::Executable, State::InBlock},
        // The brace option looks at the last character, in a literal or not.
        {State::Outside, true, "s = \"{\"", LineClass::Executable, State::Outside},
        {State::Outside, true, "if (s == \"}\") {", LineClass::Other, State::Outside},
    };
    for (const TCppCase& c : cases)
        Check(c);
}

// "表" is 95 5C and "ソ" 83 5C in Shift_JIS: their second byte is never an
// escape. In UTF-8 ("表" E8 A1 A8, "あ" E3 81 82) a backslash after them is.
TEST(CppClassifier, EscapesAndLineEnds) {
    const TCppCase cases[] = {
        {State::Outside, false, "s = \"a\\\"/*\";", LineClass::Executable, State::Outside},
        {State::Outside, false, "s = \"a\\\\\"; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "s = \"\\\\\\\"\"; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = '\\''; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "c = '\\\\'; /* c", LineClass::Executable, State::InBlock},
        // An escaping backslash at the line's end continues the literal.
        {State::Outside, false, "s = \"abc\\", LineClass::Executable, State::InString},
        {State::Outside, false, "c = '\\", LineClass::Executable, State::InChar},
        {State::Outside, false, "s = \"abc\\\\", LineClass::Executable, State::Outside},
        {State::InString, false, "def\";", LineClass::Executable, State::Outside},
        {State::InString, false, "  /* in the string", LineClass::Executable, State::Outside},
        {State::InString, false, "\\", LineClass::Executable, State::InString},
        {State::InString, false, "", LineClass::None, State::Outside},
        {State::InString, false, "x\" // c", LineClass::Executable, State::Outside},
        {State::InChar, false, "' /* c", LineClass::Executable, State::InBlock},
        // Outside a literal a backslash at the end continues nothing.
        {State::Outside, false, "#define A \\", LineClass::Executable, State::Outside},
        {State::Outside, false, "s = \"\x95\x5C\"; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "s = \"\x83\x5C\\\"\"; /* c", LineClass::Executable,
         State::InBlock},
        {State::Outside, false, "s = \"\x95\x5C", LineClass::Executable, State::Outside},
        {State::Outside, false, "c = '\x95\x5C'; /* c", LineClass::Executable, State::InBlock},
        {State::Outside, false, "s = \"\xE8\xA1\xA8\\\"/*\";", LineClass::Executable,
         State::Outside},
        {State::Outside, false, "s = \"\xE3\x81\x82\\", LineClass::Executable, State::InString},
    };
    for (const TCppCase& c : cases)
        Check(c);
}

// Start and end are whole TLineStart values, because a raw string left open can only be closed on
// a later line if its delimiter is carried along.
struct TRawCase {
    TLineStart start;
    std::string line;
    LineClass expected;
    TLineStart after;
};

TEST(CppClassifier, RawStrings) {
    const TLineStart outside;
    const TLineStart inBlock{State::InBlock, {}};
    // Starts made by a call: GCC 12 warns wrongly of a string put together
    // in place inside an array of cases.
    auto raw = [](const char* delimiter) { return TLineStart{State::InRaw, delimiter}; };
    const TLineStart inString{State::InString, {}};
    // A raw string ends only at a closing parenthesis, its own delimiter and a quote. In the row
    // with )y" ))x" the first group has the wrong delimiter, and the search must begin again at
    // the second of the two parentheses to find )x". A backslash escapes nothing inside: \)" ends
    // the string with the empty delimiter, and the ordinary string opened after it is then
    // continued by its last backslash. A blank line counts nowhere but leaves the raw string open,
    // while it ends a continued ordinary string.
    const TRawCase cases[] = {
        {outside, "r = R\"(a /* b)\";", LineClass::Executable, outside},
        {outside, "r = R\"x(a)\" /* no */ )x\"; /* c", LineClass::Executable, inBlock},
        {outside, "r = R\"delim(", LineClass::Executable, raw("delim")},
        {raw("delim"), "/* inside */", LineClass::Executable, raw("delim")},
        {raw("delim"), "  ", LineClass::None, raw("delim")},
        {raw("delim"), ")delim\" /* c */", LineClass::Executable, outside},
        {raw("x"), ")y\" ))x\"; // c", LineClass::Executable, outside},
        {raw(""), "\\)\" \"s\\", LineClass::Executable, inString},
        {outside, "r = u8R\"(\\)\"; /* c", LineClass::Executable, inBlock},
        {outside, "r = LR\"(", LineClass::Executable, raw("")},
        // An R that ends a longer name, a delimiter with a blank or of more
        // than 16 characters, or none before the line's end: an ordinary
        // string.
        {outside, "FOOR\"(\" /* c", LineClass::Executable, inBlock},
        {outside, "r = R\"a b(\" /* c", LineClass::Executable, inBlock},
        {outside, "r = R\"0123456789abcdefg(\" /* c", LineClass::Executable, inBlock},
        {outside, "r = R\"ab", LineClass::Executable, outside},
    };
    for (const TRawCase& c : cases) {
        TCppClassifier classifier(TCountOptions{}, c.start);
        EXPECT_EQ(classifier.Classify(c.line), c.expected) << c.line;
        // The delimiter is part of this comparison, so an open raw string must hand on the right
        // one and every other state an empty one.
        EXPECT_EQ(classifier.Start(), c.after) << c.line;
    }
}

TEST(CppClassifier, UnterminatedBlockMakesEveryLaterLineAComment) {
    // A single classifier takes all the lines, since the open comment lives in its state. The
    // first line is executable because of the x; before the comment, and yet the comment stays
    // open behind it.
    TCppClassifier classifier{TCountOptions{}};
    EXPECT_EQ(classifier.Classify("x; /* open"), LineClass::Executable);
    for (const char* line : {"", "int y;", "  "})
        EXPECT_EQ(classifier.Classify(line), LineClass::Comment) << line;
}

// "＋" is 81 7B and "±" 81 7D in Shift_JIS: their second byte is a brace.
// "表" is 95 5C, a backslash. Only a real brace makes a line other.
TEST(CppClassifier, BraceOptionLooksAtTheLastCharacterNotByte) {
    // Shift_JIS rows stand next to the UTF-8 bytes of the same character, so both encodings must
    // give the same class. With a line comment the character before the // is judged: 81 7D there
    // is one character, not a brace. In "x \x81 {" the blank cannot be a second byte, so 81 stands
    // alone and the brace after it counts. B1 is no lead byte either, so it does not take the
    // brace in.
    const TCppCase cases[] = {
        {false, true, "x = a \x81\x7B", LineClass::Executable, State::Outside},
        {false, true, "x = a \xEF\xBC\x8B", LineClass::Executable, State::Outside},
        {false, true, "y = \x81\x7D", LineClass::Executable, State::Outside},
        {false, true, "y = \xC2\xB1", LineClass::Executable, State::Outside},
        {false, true, "y = \x81\x7D// note", LineClass::Executable, State::Outside},
        {false, true, "if (\"\x95\x5C\") {", LineClass::Other, State::Outside},
        {false, true, "if (\"\xE8\xA1\xA8\") {", LineClass::Other, State::Outside},
        {false, true, "s = \"\x81\x7B\"; }", LineClass::Other, State::Outside},
        // A lead byte without a trail byte is a character of its own.
        {false, true, "x \x81 {", LineClass::Other, State::Outside},
        // Half-width katakana are single bytes; the brace after them is real.
        {false, true, "x \xB1{", LineClass::Other, State::Outside},
    };
    for (const TCppCase& c : cases)
        Check(c);
}

TEST(CppClassifier, LongLineIsJudgedWhole) {
    TCountOptions options;
    options.Brace = true;
    TCppClassifier classifier(options);
    EXPECT_EQ(classifier.Classify(std::string(100000, 'x') + "{"), LineClass::Other);
    // As long as the line before, but with the brace last but one, which is not enough.
    EXPECT_EQ(classifier.Classify(std::string(99999, 'x') + "{x"), LineClass::Executable);
    // 100000 blanks before the mark are not code, so the line is a comment. The check of the state
    // that follows depends on this call being the last, as the two lines before it leave no
    // comment open.
    EXPECT_EQ(classifier.Classify(std::string(100000, ' ') + "/* x"), LineClass::Comment);
    EXPECT_EQ(classifier.Start().State, State::InBlock);
}

} // namespace
