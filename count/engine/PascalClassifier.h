#pragma once

#include <string_view>

#include "count/engine/CommentClassifier.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "count/engine/PascalScan.h"

// Pascal lines: "{ }" and "(* *)" comments across lines and string literals
// (PascalScan.h holds the rules). "//" is ordinary text here. A line that is
// valid UTF-8 is read byte by byte, any other as CP932. TPascalScanner
// applies the rules to a whole line, TPascalChunkCounter to whole texts from
// masks of their marks.
class TPascalScanner {
public:
    explicit TPascalScanner(const TCountOptions&) {}

    TLineEnd Scan(std::string_view line, const TLineStart& start) const;
};

using TPascalClassifier = TCommentClassifier<TPascalScanner>;
