#pragma once

#include <string_view>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"

// Assembly lines of all three dialects: comments begin with "*" or ";", a
// label stands in the first column; the dialect only decides which words are
// data-area directives. Each line is judged on its own.
class TAsmClassifier {
public:
    explicit TAsmClassifier(const TCountOptions& options);

    LineClass Classify(std::string_view line) const;

private:
    bool label_;
    bool dataArea_;
    TDirectiveTable directives_;
    bool startsDirective_[256] = {}; // first bytes of the directives, to skip most words at once
};
