#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/LineClass.h"
#include "count/engine/ByteScan.h"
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
    // The most directives of a dialect's table (80x86).
    static constexpr std::size_t MaxDirectives = 10;

    explicit TAsmLineRules(const TCountOptions& options)
        : label_(options.Label), dataArea_(options.DataArea && !options.Directives.empty()),
          directives_(options.Directives) {
        std::string firsts; // the bytes directives begin with, each once
        for (std::string_view d : options.Directives) {
            // The directives are short enough to be matched at once.
            assert(!d.empty() && d.size() <= TWordSet<MaxDirectives>::MaxBytes);
            if (firsts.find(d[0]) == std::string::npos) firsts += d[0];
        }
        // The tables' directives begin with one or two bytes, matched in a
        // chunk at once.
        assert(firsts.size() <= 2);
        if (!firsts.empty()) {
            firstBytes_[0] = firsts.front();
            firstBytes_[1] = firsts.back();
        }
    }

    template <class Chunk> KVO_HOT TLineClasses Classify(const Chunk& chunk, const TLineBits& b) {
        const uint64_t content = b.Valid & ~(b.Lf | b.Cr | b.Blank);
        const uint64_t comment = Matches(chunk, '*', ';') & content;
        TLineClasses c;
        const uint64_t column0 = FirstAtOrAfter(b.Valid & ~b.Cr, b.Lf << 1 | uint64_t{atStart_});
        const uint64_t code0 = column0 & content & ~comment;
        c.Comment = column0 & comment;
        uint64_t seekFrom = column0 & b.Blank;
        uint64_t labels = 0;
        if (label_) {
            labels = code0 | uint64_t{inLabel_};
            seekFrom |= FirstAtOrAfter(b.Blank | b.Lf, labels) & b.Blank;
        } else {
            c.Executable = code0;
        }
        seekFrom |= uint64_t{seeking_};
        const uint64_t decided = FirstAtOrAfter(content | b.Lf, seekFrom) & content;
        c.Comment |= decided & comment;
        const uint64_t code = decided & ~comment;
        c.Words = dataArea_ ? code & Matches(chunk, firstBytes_[0], firstBytes_[1]) : 0;
        c.Executable |= code & ~c.Words;

        // How far the line after the last line feed (or the current line)
        // got, the furthest step first; without a branch, as lines end
        // anywhere in a chunk.
        const uint64_t tail = BitsAbove(b.Lf);
        const bool done = ((decided | (column0 & (label_ ? comment : content))) & tail) != 0;
        seeking_ = !done && (seekFrom & tail) != 0;
        inLabel_ = !done && !seeking_ && (labels & tail) != 0;
        atStart_ = !done && !seeking_ && !inLabel_ && (b.Lf != 0 || atStart_);
        return c;
    }

    const TWordSet<MaxDirectives>& Words() const { return directives_; }

    static constexpr LineClass WordClass = LineClass::Other;

private:
    bool label_;
    bool dataArea_;
    TWordSet<MaxDirectives> directives_;
    char firstBytes_[2] = {};
    // How far the current line has got; none of them once it is decided.
    bool atStart_ = true;  // no byte but carriage returns yet: column 0 is to come
    bool inLabel_ = false; // in the label
    bool seeking_ = false; // after leading blanks or the label: the next other byte decides
};
