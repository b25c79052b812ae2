/*
 * Checks the jumps between related lines, with documents loaded from memory and view states built
 * by hand. The language chooses the kind of jump: in C++ text a line with a brace leads to its
 * partner, in assembler text an operand leads to its label. A label jump records the line it left
 * in a TJumpHistory, and the backward jump takes it out again; brace jumps find both ends in the
 * text and leave the history alone. A repaint of None means that no jump took place.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LanguageCode.h"
#include "viewer/SyntaxJump.h"
#include "viewer/TSourceDocument.h"

namespace {

TSourceDocument Loaded(const std::string& text, LanguageCode language) {
    TSourceDocument document(language);
    document.LoadText({text, false});
    return document;
}

// Takes the line count from the document, so that the state and the text agree.
TViewState At(const TSourceDocument& doc, int rows, int top, int cur) {
    return {doc.LineCount(), rows, top, cur, false};
}

const char* const FourLines = "int f(void)\n{\n    x = 1;\n}";

} // namespace

TEST(BraceJump, PairsTheLinesOfABlock) {
    const TSourceDocument doc = Loaded(FourLines, lcCpp);
    TJumpHistory history;
    TViewStep forward = ForwardSyntaxJump(doc, At(doc, 10, 0, 1), history);
    EXPECT_EQ(forward.State.CurLine, 3);
    EXPECT_EQ(forward.State.TopLine, 0);
    EXPECT_EQ(forward.Repaint, TRepaint::Full);
    TViewStep backward = BackwardSyntaxJump(doc, At(doc, 10, 0, 3), history);
    EXPECT_EQ(backward.State.CurLine, 1);
    EXPECT_EQ(history.HistoryCount(), 0);
    // Lines without the brace go nowhere.
    for (int line : {0, 2}) {
        EXPECT_EQ(ForwardSyntaxJump(doc, At(doc, 10, 0, line), history).Repaint, TRepaint::None);
        EXPECT_EQ(BackwardSyntaxJump(doc, At(doc, 10, 0, line), history).Repaint, TRepaint::None);
    }
}

TEST(BraceJump, BlockOpenedOnTheFirstLine) {
    const TSourceDocument doc = Loaded("{\n    x = 1;\n    y = 2;\n}\n", lcCpp);
    TJumpHistory history;
    EXPECT_EQ(BackwardSyntaxJump(doc, At(doc, 10, 0, 3), history).State.CurLine, 0);
    EXPECT_EQ(ForwardSyntaxJump(doc, At(doc, 10, 0, 0), history).State.CurLine, 3);
}

TEST(BraceJump, TargetOutOfViewBecomesTheFirstRow) {
    std::string text = "void g(void)\n{\n";
    for (int i = 0; i < 30; ++i)
        text += "    x;\n";
    text += "}\n";
    const TSourceDocument doc = Loaded(text, lcCpp);
    TJumpHistory history;
    TViewStep forward = ForwardSyntaxJump(doc, At(doc, 10, 0, 1), history);
    EXPECT_EQ(forward.State.CurLine, 32);
    EXPECT_EQ(forward.State.TopLine, 32);
    TViewStep backward = BackwardSyntaxJump(doc, forward.State, history);
    EXPECT_EQ(backward.State.CurLine, 1);
    EXPECT_EQ(backward.State.TopLine, 1);
}

TEST(BraceJump, BlockWithoutEndDoesNothing) {
    const TSourceDocument doc = Loaded("int f(void)\n{\n    x = 1;\n", lcCpp);
    TJumpHistory history;
    EXPECT_EQ(ForwardSyntaxJump(doc, At(doc, 10, 0, 1), history).Repaint, TRepaint::None);
}

// "＋" is 81 7B in Shift_JIS; its second byte is not a brace.
TEST(BraceJump, ShiftJisTrailByteIsNoBrace) {
    const TSourceDocument doc = Loaded("int f(void)\n{\n    x = 1; /* \x81\x7B */\n}\n", lcCpp);
    ASSERT_EQ(doc.Encoding(), TTextEncoding::Cp932);
    TJumpHistory history;
    EXPECT_EQ(ForwardSyntaxJump(doc, At(doc, 10, 0, 2), history).Repaint, TRepaint::None);
}

TEST(LabelJump, FromAnOperandToItsLabelAndBack) {
    // The lines are numbered from 0. START is marked by a colon, LOOP1 by standing first on a data
    // line, and both serve as targets. The search respects letter case and skips comments.
    const TSourceDocument doc = Loaded("START:\n"
                                       "\tMOV AX,BX\n"
                                       "\tJMP LOOP1\n"
                                       "\tJMP START\n"
                                       "\tJMP loop1\n"
                                       "\t; JMP LOOP1\n"
                                       "LOOP1 DB 0\n"
                                       "\tRET\n",
                                       lcAsm);
    struct Case {
        const char* what;
        int from;
        int to; // -1: no jump
    };
    const Case cases[] = {
        {"operand names a label", 2, 6}, {"label on the first line", 3, 0},
        {"operand is no label", 1, -1},  {"other letter case", 4, -1},
        {"comment line", 5, -1},         {"label line itself", 6, -1},
        {"no operand", 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new history for each case, so that a count of 1 can only come from this jump.
        TJumpHistory history;
        const TViewStep step = ForwardSyntaxJump(doc, At(doc, 20, 0, c.from), history);
        // A jump that finds no target must not record its line either, or a later backward jump
        // would go to a place nobody left.
        if (c.to < 0) {
            EXPECT_EQ(step.Repaint, TRepaint::None);
            EXPECT_EQ(history.HistoryCount(), 0);
            continue;
        }
        EXPECT_EQ(step.State.CurLine, c.to);
        ASSERT_EQ(history.HistoryCount(), 1);
        const TViewStep back = BackwardSyntaxJump(doc, step.State, history);
        EXPECT_EQ(back.State.CurLine, c.from);
        EXPECT_EQ(history.HistoryCount(), 0);
        // The one entry is used up, so a second backward jump has nowhere to go.
        EXPECT_EQ(BackwardSyntaxJump(doc, back.State, history).Repaint, TRepaint::None);
    }
}

// The target out of view takes the row the current line had.
TEST(LabelJump, KeepsTheRowOfTheCurrentLine) {
    std::string text = "\tJMP FAR\n";
    for (int i = 0; i < 40; ++i)
        text += "\tNOP\n";
    text += "FAR:\n";
    const TSourceDocument doc = Loaded(text, lcAsm);
    TJumpHistory history;
    TViewStep step = ForwardSyntaxJump(doc, At(doc, 10, 0, 0), history);
    EXPECT_EQ(step.State.CurLine, 41);
    EXPECT_EQ(step.State.TopLine, 41);
    TViewState moved = step.State;
    moved.TopLine = 38; // the label three rows down
    TViewStep back = BackwardSyntaxJump(doc, moved, history);
    EXPECT_EQ(back.State.CurLine, 0);
    EXPECT_EQ(back.State.TopLine, 0);
}

TEST(LabelJump, HistoryKeepsTheLatestHundred) {
    TJumpHistory history;
    // Pushes 0 to 100, one more than fits. The oldest entry, 0, drops out, At(0) is then 1, and
    // Pop returns the newest first.
    for (int line = 0; line < 101; ++line)
        history.Push(line);
    EXPECT_EQ(history.HistoryCount(), 100);
    EXPECT_EQ(history.At(0), 1);
    for (int line = 100; line >= 1; --line)
        EXPECT_EQ(history.Pop(), line);
    EXPECT_EQ(history.Pop(), std::nullopt);
}

TEST(SyntaxJump, OtherLanguagesAndNoLinesDoNothing) {
    TJumpHistory history;
    const TSourceDocument basic = Loaded("Sub Main()\n{\n}\n", lcBasic);
    EXPECT_EQ(ForwardSyntaxJump(basic, At(basic, 10, 0, 1), history).Repaint, TRepaint::None);
    TSourceDocument empty(lcCpp);
    EXPECT_EQ(ForwardSyntaxJump(empty, At(empty, 10, 0, 0), history).Repaint, TRepaint::None);
    EXPECT_EQ(BackwardSyntaxJump(empty, At(empty, 10, 0, 0), history).Repaint, TRepaint::None);
}
