#pragma once

#include <cstdint>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/ByteScan.h"
#include "count/engine/ChunkMatches.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LinePrefix.h"
#include "count/engine/LineStartCounter.h"

// The BASIC rules of TBasicClassifier for TLineStartCounter: a line's first
// byte that is no blank decides it, an apostrophe as a comment, an "R" or
// "r" by the word it begins ("REM", "rem"), anything else as code.
class TBasicLineRules {
public:
    struct TState {
        bool Seeking = true; // the current line has had only blanks
    };

    explicit TBasicLineRules(const TCountOptions&) {}

    // No options: loop() as the other rules call it with theirs.
    struct TOptions {};
    template <class Loop> KVO_HOT auto WithOptions(Loop&& loop) const { return loop(TOptions{}); }

    template <class Chunk>
    KVO_HOT TLineClasses Classify(const Chunk& chunk, const TLineBits& b, TState& state,
                                  TOptions) const {
        const uint64_t blank = MatchesEither(chunk, ' ', '\t') & b.Valid;
        const uint64_t content = b.Valid & ~(b.Lf | b.Cr | blank);
        // Each line's first byte that is no blank, seen from each line start
        // (and from byte 0 while the current line has none yet).
        const uint64_t first = FirstAtOrAfter(content | b.Lf, b.Lf << 1, state.Seeking) & content;
        state.Seeking |= (b.Lf >> 63) != 0;
        const uint64_t quote = Matches(chunk, '\'');
        const uint64_t word = MatchesFolded(chunk, 0x20, 'r');
        TLineClasses c;
        c.Comment = first & quote;
        c.Words = first & word;
        c.Executable = first & ~quote;
        return c;
    }

    const TWordSet& Words() const { return words_; }

    static constexpr LineClass WordClass = LineClass::Comment;
    // Few lines begin with an "R" where lines have numbers.
    static constexpr bool CommonWords = false;

private:
    static constexpr std::string_view Remarks[] = {"REM", "rem"};
    TWordSet words_{Remarks};
};
