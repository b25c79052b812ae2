#pragma once

#include <string>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineSummary.h"

// Assembly lines of all three dialects: comments begin with "*" or ";", a
// label stands in the first column; the dialect only decides which words are
// data-area directives. Each line is judged on its own.
class TAsmClassifier {
public:
    explicit TAsmClassifier(const TCountOptions& options);

    LineClass Classify(std::string_view line) const;

    LineClass Classify(std::string_view line, TLineSummary summary) const {
        return summary.NonBlank ? Classify(line) : LineClass::None;
    }

    // A few bytes that classify like the start of a line, whatever follows:
    // its first byte for a label, one blank for each run of blanks that
    // matters, and from the first byte that decides, as many as the longest
    // directive.
    std::string ShortFormOf(std::string_view start) const;

private:
    bool label_;
    bool dataArea_;
    TDirectiveTable directives_;
    std::size_t longestDirective_ = 1;
    bool startsDirective_[256] = {}; // first bytes of the directives, to skip most words at once
};
