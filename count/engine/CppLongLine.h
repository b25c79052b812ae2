#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/LineClass.h"
#include "count/engine/CountOptions.h"
#include "count/engine/CppClassifier.h"
#include "text/Utf8Validator.h"

// One C/C++ line too long to keep, classified as TCppClassifier::ClassifyOne
// would classify it whole, from its bytes handed over in pieces of any size:
// the rules of CppClassifier.h applied byte by byte, a "/" or "*" held until
// the next byte tells what it is, and of the bytes only what the brace rule
// asks about the two before the stop.
class TCppLongLine {
public:
    TCppLongLine(const TCountOptions& options, bool inside)
        : brace_(options.Brace), scan_(inside ? State::InBlock : State::Outside) {}

    // More of the line; carriage returns are dropped.
    void Feed(std::string_view bytes);

    // Whether the line has no byte but carriage returns so far.
    bool Empty() const { return empty_; }

    // The line's class, and whether the next line starts inside a comment.
    std::pair<LineClass, bool> Finish();

private:
    using State = TCppScanner::State;

    // What the rules need to know of one byte before the stop.
    struct TByte {
        bool Brace = false;    // "{" or "}"
        bool EndsPair = false; // the second byte of a Shift_JIS pair
    };

    void Token(char c);
    // Keeps what the brace rule asks of the last two bytes.
    void Track(char c);
    void Skipped(const char* begin, const char* end);

    bool brace_;
    State scan_;
    bool stopped_ = false; // "//" ended the scan
    bool code_ = false;
    char held_ = 0; // a "/" or "*" waiting for the byte after it
    TByte last_, beforeLast_, stopBefore_;
    bool sjisLead_ = false; // the last byte starts a character and may lead a pair
    bool empty_ = true;
    TUtf8Validator utf8_;
};
