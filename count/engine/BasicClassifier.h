#pragma once

#include <string_view>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"

// BASIC lines are judged by their first non-blank character alone: an
// apostrophe or "REM"/"rem" makes a comment, anything else executable.
class TBasicClassifier {
public:
    explicit TBasicClassifier(const TCountOptions&) {}

    LineClass Classify(std::string_view line) const;
};
