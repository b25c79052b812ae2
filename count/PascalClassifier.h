#pragma once

#include <string_view>

#include "count/CountOptions.h"
#include "count/LineClass.h"

// Pascal lines: brace comments across lines, with the same three states as the
// C/C++ block comment. "(*" and "//" are ordinary text here.
class TPascalClassifier {
public:
    enum class State {
        Outside = 0,    // no comment open
        InBrace = 1,    // inside a brace comment
        ClosedHere = 2, // a brace comment ended on the current line
    };

    explicit TPascalClassifier(const TCountOptions&, State start = State::Outside)
        : state_(start) {}

    // Classifies one line (without its line feed) and advances the state.
    LineClass Classify(std::string_view line) {
        const TScan scan = Scan(line, state_);
        state_ = scan.After;
        return scan.Class;
    }

    State CurrentState() const { return state_; }

private:
    struct TScan {
        LineClass Class;
        State After;
    };
    static TScan Scan(std::string_view line, State state);
    static void ScanBytes(std::string_view line, State& state, bool& code);
    static void ScanSjis(std::string_view line, State& state, bool& code);

    State state_;
};
