#include "count/PascalClassifier.h"

#include "count/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"
#include "text/Utf8.h"

// Scanning, at each character:
//  1. a blank: nothing;
//  2. "{": state 1 (braces do not nest);
//  3. in a comment, "}" closes it (state 2); nothing else there is code;
//  4. anything else is code.
// Classifying, first rule that applies: state 2 without code: comment; code:
// executable; state 1 without code: comment; else not counted. State 2 becomes
// 0 once the line is classified.
// A line that is valid UTF-8 is scanned byte by byte; any other line is
// Shift_JIS, whose double-byte characters are plain text even when their
// second byte is a brace.
TPascalClassifier::TScan TPascalClassifier::Scan(std::string_view line, State state) {
    bool code = false;
    if (IsValidUtf8(line))
        ScanBytes(line, state, code);
    else
        ScanSjis(line, state, code);

    LineClass result = LineClass::None;
    if (state == State::ClosedHere && !code)
        result = LineClass::Comment;
    else if (code)
        result = LineClass::Executable;
    else if (state == State::InBrace)
        result = LineClass::Comment;
    if (state == State::ClosedHere) state = State::Outside;
    return {result, state};
}

void TPascalClassifier::ScanBytes(std::string_view line, State& state, bool& code) {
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

void TPascalClassifier::ScanSjis(std::string_view line, State& state, bool& code) {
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
