#pragma once

#include <string_view>

#include "count/CountOptions.h"
#include "count/LineClass.h"

// C/C++ lines: block comments across lines, line comments, and with the brace
// option lines whose last character is a brace go to the other count. String
// literals and preprocessor lines are ordinary text here.
class TCppClassifier {
public:
    enum class State {
        Outside = 0,    // no comment open
        InBlock = 1,    // inside a block comment
        ClosedHere = 2, // a comment ended on the current line; never outlives it
    };

    explicit TCppClassifier(const TCountOptions& options, State start = State::Outside)
        : brace_(options.Brace), state_(start) {}

    // Classifies one line (without its line feed) and advances the state.
    LineClass Classify(std::string_view line) {
        const TScan scan = Scan(line, state_, brace_);
        state_ = scan.After;
        return scan.Class;
    }

    State CurrentState() const { return state_; }

private:
    struct TScan {
        LineClass Class;
        State After;
    };
    static TScan Scan(std::string_view line, State state, bool brace);
    static bool EndsInSjisPair(std::string_view line, std::size_t stop);

    // Whether the brace option makes a line whose scan stopped at stop other.
    static bool BraceBefore(std::string_view line, std::size_t stop, bool brace) {
        return brace && stop > 0 && (line[stop - 1] == '{' || line[stop - 1] == '}') &&
               !EndsInSjisPair(line, stop);
    }

    bool brace_;
    State state_;
};
