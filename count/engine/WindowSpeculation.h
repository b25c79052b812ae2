#pragma once

#include <array>
#include <cstdint>

#include "count/engine/ByteScan.h"
#include "count/engine/WideChunks.h"
#include "count/engine/WindowLines.h"

class TCompiledSyntax;

// Where a window of the plain-code skip ends, for the next: a mode (all ones
// or none each, at most one set) and the bytes the next window's first byte
// follows.
struct TSpeculationState {
    std::array<uint64_t, 2> InString{}; // in a literal of either quote
    uint64_t InBlock = 0, InLine = 0;   // in the block comment, in a line comment
    uint64_t High = 0;                  // bit 0: the byte before is 0x80 or above
    uint64_t Before = 0;  // bit 0: the byte before may be a literal's prefix ("R" of R")
    uint64_t Skip = 0;    // bit 0: the first byte is a comment marker's second
    uint64_t Escaped = 0; // bit 0: the first byte is escaped (in a literal)

    bool InCode() const { return (InString[0] | InString[1] | InBlock | InLine) == 0; }
};

// A window of 64 bytes classified with no loop over its marks: literals by
// the running parity of their unescaped quotes, block comments by that of
// their opens and closes outside literals, line comments from the first
// opener of each line outside both, all at once from masks of the bytes;
// then a few mask tests tell whether those guesses could have been misled
// (a quote inside a comment, a marker inside a line comment, a close
// without an open, a literal past its line, a Shift_JIS byte before a
// backslash, a prefix before a quote...). Where none could, the window's
// comment bytes are known; else the exact path takes it.
//
// Only for syntaxes whose rules these masks can hold: at most one line
// comment of one or two bytes and one block comment of two and two, not
// nesting, with no rule but their bytes; one or two quotes, each of one
// single-line form closed by itself, escaped by a backslash, by doubling or
// not at all; any other form opening only after a prefix byte before a
// quote; nothing else found in code. Chosen once per syntax.
class TWindowSpeculation {
public:
    TWindowSpeculation() = default;
    explicit TWindowSpeculation(const TCompiledSyntax& compiled);

    bool Usable() const { return usable_; }

    // The string form of each quote's literals, and the block comment.
    int StringForm(int quote) const { return form_[static_cast<std::size_t>(quote)]; }
    int BlockIndex() const { return block_; }

    // Whether c, as the byte before a window, may be a literal's prefix.
    bool IsPrefix(char c) const { return prefixUse_ != 0 && (c == prefix_[0] || c == prefix_[1]); }

    // Counts the windows from p on for as long as each can be classified
    // at once and a byte follows it; moves p past them and returns how many.
    int64_t Run(const char*& p, const char* end, TSpeculationState& state,
                TWindowLines& lines) const;

private:
#if defined(KVO_WIDE_CHUNKS)
    // Compiled for the wide chunks' instructions whatever the build's target.
    template <bool Full>
    [[gnu::target(KVO_TARGET_AVX2), gnu::flatten]] int64_t
    RunAs(const char*& p, const char* end, TSpeculationState& state, TWindowLines& lines) const;
#endif

    // chunk holds the window's 64 bytes at p, and one more must be
    // readable; lineEnds and blanks are its masks of line feeds and of
    // blanks (line feeds among them). Returns false where the guesses may
    // be wrong, state then untouched; else sets commented to the window's
    // comment bytes, markers included, and state to where the window ends.
    template <bool Full, class Chunk>
    KVO_HOT bool Classify(const Chunk& chunk, const char* p, uint64_t lineEnds, uint64_t blanks,
                          TSpeculationState& state, uint64_t& commented) const;

    // A mask of a rule's use: all ones where the syntax has every rule.
    template <bool Full> static uint64_t Use(uint64_t mask) {
        return Full ? ~uint64_t{0} : mask;
    }

    // The bytes escaped by the backslash run before them (escaped
    // backslashes too); carry: whether the window's first byte is, then
    // whether the byte after it is.
    KVO_HOT static uint64_t EscapedBytes(uint64_t backslashes, uint64_t& carry) {
        constexpr uint64_t even = 0x5555555555555555;
        backslashes &= ~carry;
        const uint64_t followsEscape = backslashes << 1 | carry;
        const uint64_t oddStarts = backslashes & ~even & ~followsEscape;
        uint64_t evenStarts = 0;
        carry = __builtin_add_overflow(oddStarts, backslashes, &evenStarts);
        return (even ^ (evenStarts << 1)) & followsEscape;
    }

    bool usable_ = false;
    // Every rule is there, in the most common shape (slashStar_, one prefix
    // byte, backslash escapes, line continuations): Classify's Full.
    bool full_ = false;
    // Bytes to match, and masks of all ones where a rule is there, else
    // none: a quote's literals, and their backslash escapes; the bytes that
    // may be a prefix before a quote (R of R"); the block comment; the line
    // comment, and its second byte any where it has one only.
    std::array<char, 2> quote_{};
    std::array<uint64_t, 2> quoteUse_{}, escapes_{};
    std::array<int, 2> form_{};
    std::array<char, 2> prefix_{};
    uint64_t prefixUse_ = 0;
    uint64_t backslashes_ = 0;  // escapes or line continuations
    uint64_t continuation_ = 0; // a backslash at a line's end joins the next
    // The comments' markers as places in mark_, the bytes the markers are
    // made of (marks_ of them).
    std::array<char, 4> mark_{};
    int marks_ = 0;
    std::array<uint8_t, 2> open_{}, close_{}, line_{};
    uint64_t blockUse_ = 0, lineUse_ = 0, lineAny_ = 0;
    bool slashStar_ = false; // line "aa", block "ab" "ba", of mark_ a and b
    int block_ = -1;
};

template <bool Full, class Chunk>
KVO_HOT inline bool
TWindowSpeculation::Classify(const Chunk& chunk, const char* p, uint64_t lineEnds, uint64_t blanks,
                             TSpeculationState& state, uint64_t& commented) const {
    // Every mask is made, those of rules the syntax lacks emptied; the only
    // branches are on what most windows lack (literals, the second quote)
    // and the last.

    // Literals: the running parity of each quote's unescaped bytes; the
    // second quote's bytes inside a literal of the first are no quotes.
    const uint64_t backslashes = Matches(chunk, '\\') & Use<Full>(backslashes_);
    const uint64_t quote0 = Matches(chunk, quote_[0]) & Use<Full>(quoteUse_[0]);
    const uint64_t quote1 = Matches(chunk, quote_[1]) & Use<Full>(quoteUse_[1]);
    uint64_t escapeCarry = state.Escaped, span0 = 0, span1 = 0, fail = 0, high = 0, prefix = 0;
    if ((backslashes | quote0 | quote1 | state.InString[0] | state.InString[1]) != 0) {
        const uint64_t escaped = EscapedBytes(backslashes, escapeCarry);
        const uint64_t live0 = quote0 & ~(escaped & Use<Full>(escapes_[0]));
        span0 = Chunk::PrefixXor(live0) ^ state.InString[0];
        uint64_t live1 = 0;
        // Most windows hold none of the second quote.
        if ((quote1 | state.InString[1]) != 0) {
            live1 = quote1 & ~(escaped & Use<Full>(escapes_[1])) & ~span0;
            span1 = Chunk::PrefixXor(live1) ^ state.InString[1];
        }
        const uint64_t inLiteral = span0 | span1;
        const uint64_t escapedQuotes =
            ((quote0 & Use<Full>(escapes_[0])) | (quote1 & Use<Full>(escapes_[1]))) & escaped;
        fail = (quote0 & span1) | (escapedQuotes & ~inLiteral) | (inLiteral & lineEnds);
        high = HighBytes(chunk);
        fail |= backslashes & (high << 1 | state.High) & inLiteral;
        prefix = Matches(chunk, prefix_[0]) & Use<Full>(prefixUse_);
        if (!Full && prefix_[1] != prefix_[0]) prefix |= Matches(chunk, prefix_[1]);
        fail |= ((live0 & span0) | (live1 & span1)) & (prefix << 1 | state.Before);
        // Escaped carriage returns the window ends in would be lost on the
        // way to the exact path (a line's end may follow them).
        fail |= ((span0 | span1) >> 63) & uint64_t{p[63] == '\r'};
    } else {
        // The window's last byte alone may be a prefix the next window needs.
        const char last = p[63];
        prefix = uint64_t{last == prefix_[0] || (!Full && last == prefix_[1])} << 63 &
                 Use<Full>(prefixUse_);
    }
    const uint64_t literal = span0 | span1;

    // The comment markers: bit i, one starts at byte i.
    uint64_t opensAt = 0, closesAt = 0, lineOpens = 0;
    const char next = p[64];
    if (Full || slashStar_) {
        // The most common shape: line comment "aa", block "ab" to "ba".
        const uint64_t a = Matches(chunk, mark_[0]), b = Matches(chunk, mark_[1]);
        const uint64_t aNext = a >> 1 | uint64_t{next == mark_[0]} << 63;
        const uint64_t bNext = b >> 1 | uint64_t{next == mark_[1]} << 63;
        opensAt = a & bNext;
        closesAt = b & aNext;
        lineOpens = a & aNext;
    } else {
        std::array<uint64_t, 4> bytes{};
        for (int k = 0; k < marks_; ++k)
            bytes[static_cast<std::size_t>(k)] = Matches(chunk, mark_[static_cast<std::size_t>(k)]);
        const auto marker = [&](const std::array<uint8_t, 2>& at, uint64_t anySecond) {
            return bytes[at[0]] &
                   (bytes[at[1]] >> 1 | uint64_t{next == mark_[at[1]]} << 63 | anySecond);
        };
        opensAt = marker(open_, 0);
        closesAt = marker(close_, 0);
        lineOpens = marker(line_, lineAny_);
    }

    // A line comment from the window before, to its line feed.
    uint64_t lineBytes = state.InLine & (lineEnds ^ (lineEnds - 1));
    const uint64_t taken = literal | state.Skip | lineBytes;

    // Block comments: the running parity of their markers outside literals,
    // each open where none is, each close where one is, none overlapping.
    opensAt &= ~taken & Use<Full>(blockUse_);
    closesAt &= ~taken & Use<Full>(blockUse_);
    const uint64_t markers = opensAt | closesAt;
    const uint64_t inBlock = Chunk::PrefixXor(markers) ^ state.InBlock;
    fail |= (opensAt & ~inBlock) | (closesAt & inBlock) | (markers & markers << 1);
    const uint64_t blockBytes = state.Skip | inBlock | closesAt | closesAt << 1;

    // Line comments: from the first opener of each line outside literals
    // and block comments to its line feed, the carry of an add running
    // over the bytes that are no line feed.
    const uint64_t openers = lineOpens & ~taken & ~blockBytes & Use<Full>(lineUse_);
    const uint64_t firsts = FirstAtOrAfter(openers | lineEnds, lineEnds << 1 | 1) & openers;
    const uint64_t other = ~lineEnds;
    lineBytes |= (firsts + other) ^ other;
    fail |= markers & lineBytes;
    // A backslash before a line's end may join the next line to a comment.
    const bool nextBlank = next == ' ' || (next >= '\t' && next <= '\r');
    fail |= backslashes & lineBytes & (blanks >> 1 | uint64_t{nextBlank} << 63) &
            Use<Full>(continuation_);
    fail |= (quote0 | quote1) & (blockBytes | lineBytes);

    const uint64_t inString0 = 0 - (span0 >> 63), inString1 = 0 - (span1 >> 63);
    if (fail != 0) return false;
    state.InString = {inString0, inString1};
    state.InBlock = 0 - (inBlock >> 63);
    state.InLine = 0 - ((lineBytes & ~lineEnds) >> 63);
    state.High = high >> 63;
    state.Before = prefix >> 63;
    state.Skip = markers >> 63;
    state.Escaped = escapeCarry & (inString0 | inString1);
    commented = blockBytes | lineBytes;
    return true;
}
