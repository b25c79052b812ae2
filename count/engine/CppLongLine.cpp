#include "count/engine/CppLongLine.h"

#include "count/engine/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"

void TCppLongLine::Token(char c) {
    if (held_ == '/') {
        held_ = 0;
        if (c == '/') {
            // The stop is the held "/": the byte before it decides the brace rule.
            stopped_ = true;
            scan_ = State::ClosedHere;
            stopBefore_ = beforeLast_;
            return;
        }
        if (c == '*') {
            scan_ = State::InBlock;
            return;
        }
        if (scan_ != State::InBlock) code_ = true;
    } else if (held_ == '*') {
        held_ = 0;
        if (c == '/') {
            scan_ = State::ClosedHere;
            return;
        }
    }
    if (c == '/') {
        held_ = '/';
    } else if (scan_ == State::InBlock) {
        if (c == '*') held_ = '*';
    } else if (!IsBlank(c)) {
        code_ = true;
    }
}

void TCppLongLine::Track(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool endsPair = sjisLead_ && IsSjisTrail(u);
    sjisLead_ = !endsPair && IsSjisLead(u);
    beforeLast_ = last_;
    last_ = {c == '{' || c == '}', endsPair};
}

// After a byte that cannot lead a Shift_JIS pair the next byte starts a
// character, so of skipped bytes only those after the last such byte before
// the last two need tracking.
void TCppLongLine::Skipped(const char* begin, const char* end) {
    const char* from = begin;
    for (const char* k = end - 3; k >= begin; --k) {
        if (!IsSjisLead(static_cast<unsigned char>(*k))) {
            from = k + 1;
            sjisLead_ = false;
            break;
        }
    }
    for (; from < end; ++from)
        Track(*from);
}

void TCppLongLine::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* const cr = FindByte(p, end, '\r');
        const std::string_view run(p, static_cast<std::size_t>(cr - p));
        p = cr == end ? end : cr + 1;
        if (run.empty()) continue;
        empty_ = false;
        // Only the brace rule looks at the line's encoding and at what comes
        // after "//".
        if (brace_) utf8_.Feed(run);
        if (stopped_) continue;
        const char* q = run.data();
        const char* const runEnd = q + run.size();
        while (q < runEnd) {
            // Only marks matter once the line holds code or is inside a
            // comment: the bytes up to the next are skipped.
            if (held_ == 0) {
                const char* next = q;
                if (scan_ == State::InBlock)
                    next = FindEither(q, runEnd, '*', '/');
                else if (code_)
                    next = FindByte(q, runEnd, '/');
                if (brace_) Skipped(q, next);
                q = next;
                if (q == runEnd) break;
            }
            Token(*q);
            if (brace_) Track(*q);
            ++q;
            if (stopped_) break;
        }
    }
}

std::pair<LineClass, bool> TCppLongLine::Finish() {
    if (held_ == '/' && scan_ != State::InBlock) code_ = true;
    held_ = 0;
    // Without "//" the stop is the line end, right after the last byte.
    const TByte before = stopped_ ? stopBefore_ : last_;
    const bool braceAtStop =
        code_ && brace_ && before.Brace && !(before.EndsPair && !utf8_.Valid());
    const State after = scan_;
    return {ClassOfLine(code_, after != State::Outside, braceAtStop), after == State::InBlock};
}
