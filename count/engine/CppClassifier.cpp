/*
 * Runs a fresh TCppScan over one line; ASCII lines skip UTF-8 validation.
 */
#include "count/engine/CppClassifier.h"

#include "text/Utf8.h"

TLineEnd TCppScanner::Scan(std::string_view line, const TLineStart& start) const {
    TCppScan scan(options_, start, !IsAscii(line) && !IsValidUtf8(line));
    scan.Feed(line);
    return scan.Finish();
}
