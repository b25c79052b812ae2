#pragma once

#include <string_view>

#include "count/engine/CommentClassifier.h"
#include "count/engine/CountOptions.h"
#include "count/engine/CppScan.h"
#include "count/engine/LineStart.h"

// C/C++ lines: block comments across lines, line comments, string, character
// and raw string literals (CppScan.h holds the rules), and with the brace
// option lines whose last character is a brace go to the other count.
// Preprocessor lines are ordinary text here. A line that is valid UTF-8 is
// read byte by byte, any other as CP932. TCppScanner applies the rules to a
// whole line, TCppMachine as transitions on the marks.
class TCppScanner {
public:
    explicit TCppScanner(const TCountOptions& options) : options_(options) {}

    TLineEnd Scan(std::string_view line, const TLineStart& start) const;

private:
    TCountOptions options_;
};

using TCppClassifier = TCommentClassifier<TCppScanner>;
