#pragma once

#include <string_view>

#include "count/engine/CommentClassifier.h"
#include "count/engine/CountOptions.h"

// Pascal lines: brace comments across lines. "(*" and "//" are ordinary text
// here.
//
// The rules, character by character along a line:
//  - blanks change nothing;
//  - "{" opens a comment: InBrace (braces do not nest);
//  - inside a comment "}" closes it: ClosedHere; nothing else there is code;
//  - any other character outside a comment, "}" too, is code.
// The line's class is then ClassOfLine's (count/LineClass.h). A line that is
// not valid UTF-8 is Shift_JIS, whose double-byte characters are text even
// when their second byte is a brace. TPascalScanner applies the rules byte by
// byte, TPascalMachine as transitions on the braces.
class TPascalScanner {
public:
    enum class State {
        Outside,    // no comment open
        InBrace,    // inside a brace comment
        ClosedHere, // a brace comment ended on the current line
    };
    static constexpr State Inside = State::InBrace;

    explicit TPascalScanner(const TCountOptions&) {}

    TLineScan<State> Scan(std::string_view line, State state) const;

private:
    static void ScanBytes(std::string_view line, State& state, bool& code);
    static void ScanSjis(std::string_view line, State& state, bool& code);
};

using TPascalClassifier = TCommentClassifier<TPascalScanner>;
