#include "count/engine/CppClassifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = TCppClassifier::State;

struct TCppCase {
    bool inside; // the line comes inside a block comment
    bool brace;
    std::string line;
    LineClass expected;
    State after;
};

void Check(const TCppCase& c) {
    TCountOptions options;
    options.Brace = c.brace;
    TCppClassifier classifier(options);
    if (c.inside) {
        ASSERT_EQ(classifier.Classify("/*"), LineClass::Comment);
    }
    EXPECT_EQ(classifier.Classify(c.line), c.expected) << c.line;
    EXPECT_EQ(classifier.CurrentState(), c.after) << c.line;
}

TEST(CppClassifier, WorkedLines) {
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
        {true, false, "// text", LineClass::Comment, State::Outside},
        {true, false, "text // more", LineClass::Comment, State::Outside},
        {true, false, "/* no nesting", LineClass::Comment, State::InBlock},
        {false, false, "", LineClass::None, State::Outside},
        {false, false, " \t ", LineClass::None, State::Outside},
        {false, false, "*/ x", LineClass::Executable, State::Outside},
        {false, false, "s = \"/*\";", LineClass::Executable, State::InBlock},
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

TEST(CppClassifier, UnterminatedBlockMakesEveryLaterLineAComment) {
    TCppClassifier classifier{TCountOptions{}};
    EXPECT_EQ(classifier.Classify("x; /* open"), LineClass::Executable);
    for (const char* line : {"", "int y;", "  "})
        EXPECT_EQ(classifier.Classify(line), LineClass::Comment) << line;
}

// "＋" is 81 7B and "±" 81 7D in Shift_JIS: their second byte is a brace.
// "表" is 95 5C, a backslash. Only a real brace makes a line other.
TEST(CppClassifier, BraceOptionLooksAtTheLastCharacterNotByte) {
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
    EXPECT_EQ(classifier.Classify(std::string(99999, 'x') + "{x"), LineClass::Executable);
    EXPECT_EQ(classifier.Classify(std::string(100000, ' ') + "/* x"), LineClass::Comment);
    EXPECT_EQ(classifier.CurrentState(), State::InBlock);
}

} // namespace
