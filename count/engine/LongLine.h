#pragma once

#include <string_view>

#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "text/Utf8Validator.h"

// One line too long to keep, classified as the per-line classifier would
// classify it whole, from its bytes handed over in pieces of any size.
// Whether the line is read byte by byte or as CP932 depends on all of it, so
// both readings (two Scans) run until its end.
template <class Scan> class TLongLine {
public:
    TLongLine(const TCountOptions& options, const TLineStart& start)
        : bytes_(options, start, false), cp932_(options, start, true) {}

    // More of the line; carriage returns are dropped.
    void Feed(std::string_view bytes) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            const char* const cr = FindByte(p, end, '\r');
            const std::string_view run(p, static_cast<std::size_t>(cr - p));
            p = cr == end ? end : cr + 1;
            if (run.empty()) continue;
            empty_ = false;
            utf8_.Feed(run);
            bytes_.Feed(run);
            cp932_.Feed(run);
        }
    }

    // Whether the line has no byte but carriage returns so far.
    bool Empty() const { return empty_; }

    TLineEnd Finish() { return utf8_.Valid() ? bytes_.Finish() : cp932_.Finish(); }

private:
    Scan bytes_;
    Scan cp932_;
    bool empty_ = true;
    TUtf8Validator utf8_;
};
