/*
 * Classifies one Pascal line that arrives in parts, without storing it. Whether the line is valid
 * UTF-8 is known only at its end, so a bytewise and a Shift_JIS reading advance side by side in
 * Feed, and Finish picks one.
 */
#include "count/PascalLongLine.h"

#include "count/ByteScan.h"
#include "text/Blank.h"
#include "text/CharStep.h"

void TPascalLongLine::TReading::Byte(char c) {
    if (IsBlank(c)) return;
    if (c == '{') {
        Scan = State::InBrace;
    } else if (Scan == State::InBrace) {
        if (c == '}') Scan = State::ClosedHere;
    } else {
        Code = true;
    }
}

void TPascalLongLine::TReading::Pair() {
    if (Scan != State::InBrace) Code = true;
}

std::pair<LineClass, bool> TPascalLongLine::TReading::Result() const {
    // A scan state other than Outside means the line touched a comment; the second value tells
    // whether the brace is still open for the next line.
    return {ClassOfLine(Code, Scan != State::Outside), Scan == State::InBrace};
}

void TPascalLongLine::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* const cr = FindByte(p, end, '\r');
        const std::string_view run(p, static_cast<std::size_t>(cr - p));
        p = cr == end ? end : cr + 1;
        if (run.empty()) continue;
        empty_ = false;
        utf8_.Feed(run);
        for (const char c : run) {
            bytes_.Byte(c);
            const auto u = static_cast<unsigned char>(c);
            // A lead byte waits in sjisLead_ for its partner, even across calls. The bytes 0x83
            // 0x7B are a pair to sjis_ but an opening brace to bytes_.
            if (sjisLead_) {
                sjisLead_ = false;
                if (IsSjisTrail(u)) {
                    sjis_.Pair();
                    continue;
                }
                // Any byte that is neither blank nor brace would do here. c is then read afresh,
                // as it may be a lead byte itself.
                sjis_.Byte(static_cast<char>(0x81)); // the lead byte stood alone
            }
            if (IsSjisLead(u))
                sjisLead_ = true;
            else
                sjis_.Byte(c);
        }
    }
}

std::pair<LineClass, bool> TPascalLongLine::Finish() {
    if (sjisLead_) sjis_.Byte(static_cast<char>(0x81));
    sjisLead_ = false;
    return utf8_.Valid() ? bytes_.Result() : sjis_.Result();
}
