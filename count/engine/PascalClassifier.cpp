/*
 * Runs one line through its own fresh TPascalScan.
 */
#include "count/engine/PascalClassifier.h"

#include "text/Utf8.h"

TLineEnd TPascalScanner::Scan(std::string_view line, const TLineStart& start) const {
    // A single invalid byte switches the whole line to CP932.
    TPascalScan scan(TCountOptions{}, start, !IsValidUtf8(line));
    scan.Feed(line);
    return scan.Finish();
}
