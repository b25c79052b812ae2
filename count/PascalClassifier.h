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

    explicit TPascalClassifier(const TCountOptions&) {}

    LineClass Classify(std::string_view line);

    State CurrentState() const { return state_; }

private:
    void ScanBytes(std::string_view line, bool& code);
    void ScanSjis(std::string_view line, bool& code);

    State state_ = State::Outside;
};
