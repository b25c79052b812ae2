#include "count/engine/CppClassifier.h"

#include "count/engine/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"
#include "text/Utf8.h"

// Whether the character that ends just before stop is a Shift_JIS pair, so
// that its second byte only looks like a brace. Lines that are valid UTF-8
// never hide ASCII inside a character.
bool TCppScanner::EndsInSjisPair(std::string_view line, std::size_t stop) {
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

TLineScan<TCppScanner::State> TCppScanner::Scan(std::string_view line, State state) const {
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
    return {state, code, code && BraceBefore(line, static_cast<std::size_t>(stop - begin))};
}
