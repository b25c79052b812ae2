#pragma once

#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/CppScan.h"
#include "count/engine/LineStart.h"
#include "count/engine/PascalScan.h"
#include "text/Utf8Validator.h"

// One line too long to keep, classified as the per-line classifier would
// classify it whole, from its bytes handed over in pieces of any size.
// Whether the line is read byte by byte or as CP932 depends on all of it, so
// both readings (two Scans) run until its end: the second only from the
// first byte of 0x80 or above (before it the two read alike), the first only
// until the line can no longer be UTF-8.
template <class Scan> class TLongLine {
public:
    TLongLine(const TCountOptions& options, const TLineStart& start)
        : bytes_(options, start, false), cp932_(options, start, true) {}

    // More of the line; carriage returns are dropped.
    void Feed(std::string_view bytes);

    // Whether the line has no byte but carriage returns so far.
    bool Empty() const { return empty_; }

    TLineEnd Finish();

private:
    Scan bytes_;
    Scan cp932_;
    bool highByte_ = false; // a byte of 0x80 or above was seen: cp932_ reads
    bool empty_ = true;
    TUtf8Validator utf8_;
};

// Built once, in LongLine.cpp: the counting loops that use them stay small.
extern template class TLongLine<TCppScan>;
extern template class TLongLine<TPascalScan>;
