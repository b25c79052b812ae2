#include "count/CppClassifier.h"

#include "count/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"
#include "text/Utf8.h"

// Whether the character that ends just before stop is a Shift_JIS pair, so
// that its second byte only looks like a brace. Lines that are valid UTF-8
// never hide ASCII inside a character.
bool TCppClassifier::EndsInSjisPair(std::string_view line, std::size_t stop) {
    if (IsAscii(line) || IsValidUtf8(line)) return false;
    const char* p = line.data();
    const char* end = p + line.size();
    std::size_t i = 0;
    while (true) {
        std::size_t len = SjisCharLength(p + i, end);
        if (i + len >= stop) return len == 2;
        i += len;
    }
}

// Scanning, at each character until the end of the line:
//  1. a blank moves on;
//  2. "//" closes (state 2) and stops the scan, in any state;
//  3. "/*" opens a block comment (state 1) and moves on by two;
//  4. in a block comment, "*/" closes it (state 2); nothing else there is code;
//  5. anything else is code.
// Classifying, first rule that applies:
//  1. state 2 without code: comment;
//  2. code: other when the brace option is on and the character before the
//     scan's stop is a brace, else executable;
//  3. state 1 without code: comment;
//  4. not counted.
// State 2 becomes 0 once the line is classified.
TCppClassifier::TScan TCppClassifier::Scan(std::string_view line, State state, bool brace) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* p = begin;
    const char* stop = end;
    bool code = false;
    while (p < end) {
        if (state == State::InBlock) {
            while (p < end && *p != '*' && *p != '/')
                ++p;
            if (p == end) break;
        } else if (code) {
            // Only the start of a comment matters now.
            p = FindByte(p, end, '/');
            if (p == end) break;
        }
        const char c = *p;
        const char next = p + 1 < end ? p[1] : '\0';
        if (IsBlank(c)) {
            ++p;
        } else if (c == '/' && next == '/') {
            state = State::ClosedHere;
            stop = p;
            break;
        } else if (c == '/' && next == '*') {
            state = State::InBlock;
            p += 2;
        } else if (state == State::InBlock) {
            if (c == '*' && next == '/') {
                state = State::ClosedHere;
                p += 2;
            } else {
                ++p;
            }
        } else {
            code = true;
            ++p;
        }
    }

    LineClass result = LineClass::None;
    if (state == State::ClosedHere && !code) {
        result = LineClass::Comment;
    } else if (code) {
        const bool braceLast = BraceBefore(line, static_cast<std::size_t>(stop - begin), brace);
        result = braceLast ? LineClass::Other : LineClass::Executable;
    } else if (state == State::InBlock) {
        result = LineClass::Comment;
    }
    if (state == State::ClosedHere) state = State::Outside;
    return {result, state};
}
