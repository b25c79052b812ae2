/*
 * Classifies a C/C++ line that arrives in pieces, without storing it. Feed drops carriage returns
 * and hands bytes to Step, Token tracks comments through one held byte, and Finish settles the
 * class, so tokens may straddle two pieces.
 */
#include "count/CppLongLine.h"

#include "count/ByteScan.h"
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

// Token runs first: at the second "/" of "{//", beforeLast_ is still the brace.
void TCppLongLine::Step(char c) {
    Token(c);
    const auto u = static_cast<unsigned char>(c);
    // In 0x83 0x7B the second byte looks like "{" but ends a pair.
    const bool endsPair = sjisLead_ && IsSjisTrail(u);
    sjisLead_ = !endsPair && IsSjisLead(u);
    beforeLast_ = last_;
    last_ = {c == '{' || c == '}', endsPair};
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
        for (const char c : run) {
            Step(c);
            if (stopped_) break;
        }
    }
}

std::pair<LineClass, bool> TCppLongLine::Finish() {
    // A "/" still held at the line end began no token, so outside a block it is code.
    if (held_ == '/' && scan_ != State::InBlock) code_ = true;
    held_ = 0;
    // Without "//" the stop is the line end, right after the last byte.
    const TByte before = stopped_ ? stopBefore_ : last_;
    const bool braceAtStop =
        code_ && brace_ && before.Brace && !(before.EndsPair && !utf8_.Valid());
    const State after = scan_;
    // ClosedHere marks this line as touching a comment, yet the next starts outside one.
    return {ClassOfLine(code_, after != State::Outside, braceAtStop), after == State::InBlock};
}
