#pragma once

#include <string_view>

#include "count/CountOptions.h"
#include "count/LineMachine.h"

// The C/C++ rules of TCppClassifier as a machine over runs and events, so
// that whole texts are counted without looking at every byte. Its marks are
// the tokens "//", "/*" and "*/"; a "/" or "*" of no token is plain text.
class TCppMachine {
public:
    explicit TCppMachine(const TCountOptions& options) : brace_(options.Brace) {}

    static constexpr TMachineState Start = 0; // outside any comment

    static const TMachineTable& Table();

    // With the brace option the byte before a line's stop matters, and a
    // brace there may be the second byte of a Shift_JIS pair.
    bool BraceStops() const { return brace_; }
    bool BraceAfterHighByteIsSuspect() const { return brace_; }

    // The tokens of the chunk. Three or more "/" and "*" in a row could be
    // read in more than one way, and so could one that ends a block; their
    // lines are suspect.
    TMarkMasks Marks(const TChunkView& chunk);

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart) const;

private:
    bool brace_;
    // What the last two bytes before the chunk were.
    bool lastSlash_ = false, lastStar_ = false, beforeLastMark_ = false;
};
