#pragma once

#include <string_view>

#include "count/CountOptions.h"
#include "count/LineClass.h"
#include "count/LineSummary.h"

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

    static constexpr TLineMarks Marks{'/', '*'};

    // Classifies one line (without its line feed) and advances the state.
    LineClass Classify(std::string_view line) { return Classify(line, SummaryOf(line, Marks)); }

    // The same, told what the line holds; most lines need no scan then:
    // without a "/" no comment starts, and without "*" none ends either.
    LineClass Classify(std::string_view line, TLineSummary summary) {
        if (state_ == State::Outside && !summary.First) {
            if (!summary.NonBlank) return LineClass::None;
            return BraceBefore(line, line.size()) ? LineClass::Other : LineClass::Executable;
        }
        if (state_ == State::InBlock && !summary.First && !summary.Second)
            return LineClass::Comment;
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
    bool BraceBefore(std::string_view line, std::size_t stop) const {
        return BraceBefore(line, stop, brace_);
    }
    static bool BraceBefore(std::string_view line, std::size_t stop, bool brace) {
        return brace && stop > 0 && (line[stop - 1] == '{' || line[stop - 1] == '}') &&
               !EndsInSjisPair(line, stop);
    }

    bool brace_;
    State state_ = State::Outside;
};
