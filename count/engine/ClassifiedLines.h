#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"

// One line of a text as a count sees it: where its bytes stand in the text
// (carriage returns included, the line feed not) and its class.
struct TClassifiedLine {
    std::size_t Begin = 0;
    std::size_t Size = 0;
    LineClass Class = LineClass::None;
};

// Every line of a whole text (a file's bytes) in the language of code, each
// with the class a count gives it: the same lines (text mode: Ctrl-Z ends
// the text, a last line without a line feed is a line, one of carriage
// returns only is none) and the same classifiers, so the classes added up are
// the text's counts. A language that counts nothing gives no lines.
std::vector<TClassifiedLine> ClassifyLines(std::string_view bytes, int16_t code,
                                           const TCountOptions& options);
