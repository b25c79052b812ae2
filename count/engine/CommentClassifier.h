#pragma once

#include <string_view>
#include <utility>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"

// The shell of the classifiers whose comments and literals run across lines:
// Scanner applies its language's rules to one line from where the line before
// left off, and tells the line's class and where the next line starts.
template <class Scanner> class TCommentClassifier {
public:
    explicit TCommentClassifier(const TCountOptions& options, TLineStart start = {})
        : scanner_(options), start_(std::move(start)) {}

    // Classifies one line (without its line feed) and moves on to the next.
    LineClass Classify(std::string_view line) {
        TLineEnd end = scanner_.Scan(line, start_);
        start_ = std::move(end.Next);
        return end.Class;
    }

    // Where the next line starts.
    const TLineStart& Start() const { return start_; }

    // One line classified on its own from start.
    static TLineEnd ClassifyOne(const TCountOptions& options, std::string_view line,
                                const TLineStart& start) {
        return Scanner(options).Scan(line, start);
    }

private:
    Scanner scanner_;
    TLineStart start_;
};
