#pragma once

#include <string_view>

#include "count/CountOptions.h"
#include "count/LineClass.h"
#include "count/LineSummary.h"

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

    static constexpr TLineMarks Marks{'{', '}'};

    LineClass Classify(std::string_view line) { return Classify(line, SummaryOf(line, Marks)); }

    // The same, told what the line holds; most lines need no scan then:
    // without a "{" byte no comment opens, without a "}" byte none closes.
    LineClass Classify(std::string_view line, TLineSummary summary) {
        if (state_ == State::Outside && !summary.First)
            return summary.NonBlank ? LineClass::Executable : LineClass::None;
        if (state_ == State::InBrace && !summary.Second) return LineClass::Comment;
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
    // Returns false, with guard set, where a brace may be the second byte of a
    // Shift_JIS pair and the reading must be decided first.
    static bool ScanBytes(std::string_view line, State& state, bool& code, bool guard);
    static void ScanSjis(std::string_view line, State& state, bool& code);

    State state_ = State::Outside;
};
