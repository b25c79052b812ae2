#include "count/engine/PascalLongLine.h"

#include "count/engine/ByteScan.h"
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
    return {ClassOfLine(Code, Scan != State::Outside), Scan == State::InBrace};
}

// Bytes without braces change neither reading's comment state: they are code
// in a reading outside a comment if one is not blank (or a pending lead byte
// becomes a character), and all else they change is where the next Shift_JIS
// character starts. That depends only on the bytes after the last one that
// cannot lead a pair; those that can pair off from there, two by two.
void TPascalLongLine::WithoutBraces(const char* begin, const char* end) {
    if (begin == end) return;
    const bool bytesMayCode = bytes_.Scan != State::InBrace && !bytes_.Code;
    const bool sjisMayCode = sjis_.Scan != State::InBrace && !sjis_.Code;
    if (bytesMayCode || sjisMayCode) {
        bool nonBlank = false;
        for (const char* p = begin; p < end && !nonBlank; ++p)
            nonBlank = !IsBlank(*p);
        if (bytesMayCode && nonBlank) bytes_.Code = true;
        if (sjisMayCode && (nonBlank || sjisLead_)) sjis_.Code = true;
    }
    const char* k = end;
    while (k > begin && IsSjisLead(static_cast<unsigned char>(k[-1])))
        --k;
    const auto leads = static_cast<std::size_t>(end - k);
    if (k > begin)
        sjisLead_ = leads % 2 == 1;
    else // all of them may lead: the first pairs with a lead byte pending before them
        sjisLead_ = (leads - (sjisLead_ ? 1 : 0)) % 2 == 1;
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
        const char* q = run.data();
        const char* const runEnd = q + run.size();
        while (q < runEnd) {
            const char* const brace = FindEither(q, runEnd, '{', '}');
            WithoutBraces(q, brace);
            if (brace == runEnd) break;
            q = brace + 1;
            const char c = *brace;
            bytes_.Byte(c);
            const auto u = static_cast<unsigned char>(c);
            if (sjisLead_) {
                sjisLead_ = false;
                if (IsSjisTrail(u)) {
                    sjis_.Pair();
                    continue;
                }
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
