#pragma once

#include <cstdint>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LinePrefix.h"
#include "count/engine/LineStartCounter.h"

// The BASIC rules of TBasicClassifier for TLineStartCounter: a line's first
// byte that is no blank decides it, an apostrophe as a comment, an "R" or
// "r" by the word it begins ("REM", "rem"), anything else as code.
class TBasicLineRules {
public:
    explicit TBasicLineRules(const TCountOptions&) {}

    template <class Chunk> KVO_HOT TLineClasses Classify(const Chunk& chunk, const TLineBits& b) {
        const uint64_t content = b.Valid & ~(b.Lf | b.Cr | b.Blank);
        // Each line's first byte that is no blank, seen from each line start
        // (and from byte 0 while the current line has none yet).
        const uint64_t first =
            FirstAtOrAfter(content | b.Lf, b.Lf << 1 | uint64_t{seeking_}) & content;
        const uint64_t quote = Matches(chunk, '\'');
        const uint64_t word = Matches(chunk, 'R', 'r');
        TLineClasses c;
        c.Comment = first & quote;
        c.Words = first & word;
        c.Executable = first & ~(quote | word);
        seeking_ = (b.Lf != 0 || seeking_) && (first & BitsAbove(b.Lf)) == 0;
        return c;
    }

    const TWordSet<2>& Words() const { return words_; }

    static constexpr LineClass WordClass = LineClass::Comment;

private:
    static constexpr std::string_view Remarks[] = {"REM", "rem"};
    TWordSet<2> words_{Remarks};
    bool seeking_ = true; // the current line has had only blanks
};
