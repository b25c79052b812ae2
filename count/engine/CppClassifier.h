#pragma once

#include <cstddef>
#include <string_view>

#include "count/engine/CommentClassifier.h"
#include "count/engine/CountOptions.h"

// C/C++ lines: block comments across lines, line comments, and with the brace
// option lines whose last character is a brace go to the other count. String
// literals and preprocessor lines are ordinary text here.
//
// The rules, token by token along a line:
//  - blanks change nothing; any other byte outside a comment is code, a "/"
//    or "*" of no token too;
//  - "//" ends the scan in any state, and closes a block comment it stands
//    in: ClosedHere;
//  - "/*" opens a block comment: InBlock (inside one it changes nothing);
//  - "*/" inside a block comment closes it: ClosedHere; outside one it is code.
// The line's class is then ClassOfLine's (count/LineClass.h); the stop is the
// "//" or the line end, and the brace before it must be a character of its
// own, not the second byte of a Shift_JIS pair. TCppScanner applies the rules
// byte by byte, TCppMachine as transitions on the tokens.
class TCppScanner {
public:
    enum class State {
        Outside,    // no comment open
        InBlock,    // inside a block comment
        ClosedHere, // a comment ended on the current line
    };
    static constexpr State Inside = State::InBlock;

    explicit TCppScanner(const TCountOptions& options) : brace_(options.Brace) {}

    TLineScan<State> Scan(std::string_view line, State state) const;

private:
    static bool EndsInSjisPair(std::string_view line, std::size_t stop);

    // Whether the brace option makes a line whose scan stopped at stop other.
    bool BraceBefore(std::string_view line, std::size_t stop) const {
        return brace_ && stop > 0 && (line[stop - 1] == '{' || line[stop - 1] == '}') &&
               !EndsInSjisPair(line, stop);
    }

    bool brace_;
};

using TCppClassifier = TCommentClassifier<TCppScanner>;
