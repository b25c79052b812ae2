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

    explicit TCppClassifier(const TCountOptions& options) : brace_(options.Brace) {}

    // Classifies one line (without its line feed) and advances the state.
    LineClass Classify(std::string_view line);

    State CurrentState() const { return state_; }

private:
    bool brace_;
    State state_ = State::Outside;
};
