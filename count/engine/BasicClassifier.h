#pragma once

#include <string>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineSummary.h"

// BASIC lines are judged by their first non-blank character alone: an
// apostrophe or "REM"/"rem" makes a comment, anything else executable.
class TBasicClassifier {
public:
    explicit TBasicClassifier(const TCountOptions&) {}

    LineClass Classify(std::string_view line) const;

    LineClass Classify(std::string_view line, TLineSummary summary) const {
        return summary.NonBlank ? Classify(line) : LineClass::None;
    }

    // A few bytes that classify like the start of a line, whatever follows:
    // one blank for its leading blanks, and the first three bytes after them.
    static std::string ShortFormOf(std::string_view start);
};
