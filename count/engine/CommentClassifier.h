#pragma once

#include <string_view>
#include <utility>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"

// What a scanner's pass over one line found.
template <class State> struct TLineScan {
    State After;      // the comment state at the line's end
    bool Code;        // code seen on the line
    bool BraceAtStop; // with code: the brace option's brace stands right before the stop
};

// The shell of the classifiers whose comments run across lines. Scanner
// applies its language's rules to one line from the state carried over;
// its State has Outside, Inside (a comment open) and ClosedHere (the line
// closed a comment), and ClosedHere never outlives its line.
template <class Scanner> class TCommentClassifier {
public:
    using State = typename Scanner::State;

    explicit TCommentClassifier(const TCountOptions& options, State start = State::Outside)
        : scanner_(options), state_(start) {}

    // Classifies one line (without its line feed) and advances the state. A
    // line that ends inside a comment or closed one touched a comment.
    LineClass Classify(std::string_view line) {
        const TLineScan<State> scan = scanner_.Scan(line, state_);
        state_ = scan.After == State::ClosedHere ? State::Outside : scan.After;
        return ClassOfLine(scan.Code, scan.After != State::Outside, scan.BraceAtStop);
    }

    State CurrentState() const { return state_; }

    // One line classified on its own, starting inside a comment or not, and
    // whether the next line starts inside one.
    static std::pair<LineClass, bool> ClassifyOne(const TCountOptions& options,
                                                  std::string_view line, bool inside) {
        TCommentClassifier classifier(options, inside ? Scanner::Inside : State::Outside);
        const LineClass lineClass = classifier.Classify(line);
        return {lineClass, classifier.CurrentState() == Scanner::Inside};
    }

private:
    Scanner scanner_;
    State state_;
};
