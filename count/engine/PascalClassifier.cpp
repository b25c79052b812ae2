#include "count/engine/PascalClassifier.h"

#include "count/engine/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"
#include "text/Utf8.h"

TLineScan<TPascalScanner::State> TPascalScanner::Scan(std::string_view line, State state) const {
    bool code = false;
    if (IsValidUtf8(line))
        ScanBytes(line, state, code);
    else
        ScanSjis(line, state, code);
    return {state, code, false};
}

void TPascalScanner::ScanBytes(std::string_view line, State& state, bool& code) {
    const char* const end = line.data() + line.size();
    const char* p = line.data();
    while (p < end) {
        if (state == State::InBrace) {
            p = FindByte(p, end, '}');
            if (p == end) return;
            state = State::ClosedHere;
            ++p;
            continue;
        }
        const char c = *p;
        if (c == '{') {
            state = State::InBrace;
            ++p;
        } else if (IsBlank(c)) {
            ++p;
        } else {
            code = true;
            // Only the next comment matters now.
            p = FindByte(p, end, '{');
        }
    }
}

void TPascalScanner::ScanSjis(std::string_view line, State& state, bool& code) {
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        const std::size_t len = SjisCharLength(p, end);
        const char c = *p;
        if (IsBlank(c)) {
            // blanks change nothing
        } else if (len == 2) {
            if (state != State::InBrace) code = true; // a pair is never a delimiter
        } else if (c == '{') {
            state = State::InBrace;
        } else if (state == State::InBrace) {
            if (c == '}') state = State::ClosedHere;
        } else {
            code = true;
        }
        p += len;
    }
}
