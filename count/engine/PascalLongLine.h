#pragma once

#include <string_view>
#include <utility>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"
#include "count/engine/PascalClassifier.h"
#include "text/Utf8Validator.h"

// One Pascal line too long to keep, classified as
// TPascalClassifier::ClassifyOne would classify it whole, from its bytes
// handed over in pieces of any size. Whether the line is read byte by byte or
// as Shift_JIS depends on all of it, so both readings run until its end.
class TPascalLongLine {
public:
    TPascalLongLine(const TCountOptions&, bool inside)
        : bytes_{inside ? State::InBrace : State::Outside}, sjis_{inside ? State::InBrace
                                                                         : State::Outside} {}

    // More of the line; carriage returns are dropped.
    void Feed(std::string_view bytes);

    // Whether the line has no byte but carriage returns so far.
    bool Empty() const { return empty_; }

    // The line's class, and whether the next line starts inside a comment.
    std::pair<LineClass, bool> Finish();

private:
    using State = TPascalScanner::State;

    struct TReading {
        State Scan;
        bool Code = false;
        void Byte(char c); // one character of one byte
        void Pair();       // a double-byte character
        std::pair<LineClass, bool> Result() const;
    };

    void WithoutBraces(const char* begin, const char* end);

    TReading bytes_;        // every byte a character of its own
    TReading sjis_;         // as Shift_JIS
    bool sjisLead_ = false; // the last byte starts a character and may lead a pair
    bool empty_ = true;
    TUtf8Validator utf8_;
};
