#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/ByteScan.h"
#include "count/engine/ChunkMatches.h"
#include "count/engine/CountOptions.h"
#include "count/engine/DirectiveTable.h"
#include "count/engine/LinePrefix.h"
#include "count/engine/LineStartCounter.h"

// The assembly rules of TAsmClassifier for TLineStartCounter, as masks over
// each line's first bytes:
//  1. column 0 is a line's first byte that is no carriage return: "*" or ";"
//     there makes a comment; anything else but a blank is code, or with the
//     label option a label, which runs up to the next blank (a line that is
//     only a label is not counted);
//  2. after the leading blanks, or after the label's blank, the first byte
//     that is no blank decides: "*" or ";" a comment, anything else code, or
//     with the data-area option the directive it may begin (a word).
class TAsmLineRules {
public:
    // How far the current line has got; none of them once it is decided.
    struct TState {
        bool AtStart = true;  // no byte but carriage returns yet: column 0 is to come
        bool InLabel = false; // from column 0 on, before the first blank: in the label
        bool Seeking = false; // after leading blanks or the label: the next other byte decides
    };

    explicit TAsmLineRules(const TCountOptions& options)
        : label_(options.Label), dataArea_(options.DataArea && !options.Directives.empty()),
          directives_(options.Directives) {
        std::string firsts; // the bytes directives begin with, each once
        for (std::string_view d : options.Directives) {
            // The directives are short enough to be matched at once.
            assert(!d.empty() && d.size() <= TWordSet::MaxBytes);
            if (firsts.find(d[0]) == std::string::npos) firsts += d[0];
        }
        // The tables' directives begin with one byte, or two of one letter in
        // either case, matched in a chunk at once.
        assert(firsts.size() <= 2);
        if (!firsts.empty()) {
            firstFold_ = static_cast<char>(firsts.front() ^ firsts.back());
            firstByte_ = static_cast<char>(firsts.front() | firsts.back());
            assert(std::has_single_bit(static_cast<unsigned char>(firstFold_)) || firstFold_ == 0);
        }
    }

    // The label and data-area options as constants, so that the counting loop
    // is compiled for each way they are set.
    template <bool Label, bool DataArea> struct TOptions {
        static constexpr bool WithLabel = Label, WithDataArea = DataArea;
    };

    // Returns loop(options), the options as TOptions.
    template <class Loop> KVO_HOT auto WithOptions(Loop&& loop) const {
        if (label_) return dataArea_ ? loop(TOptions<true, true>{}) : loop(TOptions<true, false>{});
        return dataArea_ ? loop(TOptions<false, true>{}) : loop(TOptions<false, false>{});
    }

    // Each line's runs, one after the other: from column 0 (unless a comment
    // mark is there) to the first blank, over the label with the label option,
    // and from a blank to the byte that decides; state carries the run the
    // current line is in.
    template <class Options, class Chunk>
    KVO_HOT TLineClasses Classify(const Chunk& chunk, const TLineBits& b, TState& state,
                                  Options) const {
        const uint64_t blank = MatchesEither(chunk, ' ', '\t') & b.Valid;
        const uint64_t content = b.Valid & ~(b.Lf | b.Cr | blank);
        // Neither blank, line feed nor carriage return.
        const uint64_t comment = MatchesEither(chunk, '*', ';');
        TLineClasses c;
        const uint64_t column0 = FirstAtOrAfter(b.Valid & ~b.Cr, b.Lf << 1, state.AtStart);
        state.AtStart |= (b.Lf >> 63) != 0;
        c.Comment = column0 & comment;
        uint64_t seekFrom;
        if constexpr (Options::WithLabel) {
            seekFrom = FirstAtOrAfter(blank | b.Lf, column0 & ~comment, state.InLabel) & blank;
        } else {
            c.Executable = column0 & content & ~comment;
            seekFrom = column0 & blank;
        }
        const uint64_t decided = FirstAtOrAfter(content | b.Lf, seekFrom, state.Seeking) & content;
        c.Comment |= decided & comment;
        const uint64_t code = decided & ~comment; // not column 0: no label
        c.Executable |= code;
        if constexpr (Options::WithDataArea)
            c.Words = code & MatchesFolded(chunk, firstFold_, firstByte_);
        return c;
    }

    const TWordSet& Words() const { return directives_; }

    static constexpr LineClass WordClass = LineClass::Other;
    // Data areas are many lines of directives.
    static constexpr bool CommonWords = true;

private:
    bool label_;
    bool dataArea_;
    TWordSet directives_;
    char firstFold_ = 0,
         firstByte_ = 0; // the bytes directives begin with, as MatchesFolded takes them
};
