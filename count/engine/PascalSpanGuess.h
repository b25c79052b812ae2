#pragma once

#include <cstdint>

#include "count/engine/ByteScan.h"

// Where a Pascal text's bytes stand (count/engine/PascalScan.h holds the
// rules).
enum class TPascalState : uint8_t { Outside, InBrace, InParen, InString };

// The marks of one Pascal chunk, its valid bytes only; bit i for byte i.
struct TPascalMarks {
    uint64_t Lf, Open, Close, Quote;
    uint64_t ParenOpen;  // the "*" of each "(*"
    uint64_t ParenClose; // the ")" of each "*)" whose "*" is not the chunk's first "(*"'s
};

// The bytes inside the chunk's comments, delimiters included, and where the
// chunk's last byte stands.
struct TPascalSpans {
    uint64_t Brace = 0, Paren = 0;
    TPascalState End = TPascalState::Outside;
    bool OpenStarLast = false; // the chunk's last byte is the "*" that opened a "(*"
};

// The spans GuessPascalSpans guesses: the running parities of the marks of
// strings and of each kind of comment (on from an opening mark, off from its
// closing one), and the comments' bytes, delimiters included.
struct TPascalGuess {
    uint64_t InString, InBrace, InParen;
    uint64_t Brace, Paren;
};

// The spans of a chunk of ordinary code guessed without a step per mark,
// from where the chunk before ended (each from* all ones where it ended
// inside such a span, else 0): strings are the running parity of all quotes,
// each kind of comment the running parity of its marks outside those
// strings. The guess is then checked against the rules byte by byte, all
// bytes at once: each comment opens where none is open and closes where its
// own kind is open, the kinds never overlap, no quote stands in a comment (it
// would have flipped the parity) and no string reaches a line feed (which
// ends it). A guess that passes every check is what stepping through the
// marks gives, as each state change it implies is one the rules make there
// and no other. Returns false where a check fails: apostrophes in comments,
// strings left open at the line end, "(*" in braces and the like, and "(*)",
// whose ")" closes only where the "(*" opens nothing.
template <class Chunk>
KVO_HOT inline bool GuessPascalSpans(const TPascalMarks& m, uint64_t fromString, uint64_t fromBrace,
                                     uint64_t fromParen, TPascalGuess& g) {
    g.InString = Chunk::PrefixXor(m.Quote) ^ fromString;
    const uint64_t braceMarks = (m.Open | m.Close) & ~g.InString;
    const uint64_t parenMarks = (m.ParenOpen | m.ParenClose) & ~g.InString;
    g.InBrace = Chunk::PrefixXor(braceMarks) ^ fromBrace;
    g.InParen = Chunk::PrefixXor(parenMarks) ^ fromParen;
    g.Brace = g.InBrace | braceMarks;
    // A "(*" starts at its "(", the byte before its "*" (or in the chunk
    // before).
    g.Paren = g.InParen | g.InParen >> 1 | parenMarks;
    // On at the opening marks and off at the closing ones, as they alternate.
    const uint64_t wrong = ((g.InBrace ^ m.Open) & braceMarks) |
                           ((g.InParen ^ m.ParenOpen) & parenMarks) | (g.Brace & g.Paren) |
                           (m.Quote & (g.Brace | g.Paren)) | (g.InString & m.Lf) |
                           (m.ParenClose & m.ParenOpen << 1);
    return wrong == 0;
}

// The same from state, the spans and where the chunk's last byte (lastBit)
// stands in s.
template <class Chunk>
KVO_HOT inline bool GuessPascalSpans(const TPascalMarks& m, TPascalState state, uint64_t lastBit,
                                     TPascalSpans& s) {
    const auto from = [state](TPascalState in) { return uint64_t{0} - uint64_t{state == in}; };
    TPascalGuess g;
    const bool holds =
        GuessPascalSpans<Chunk>(m, from(TPascalState::InString), from(TPascalState::InBrace),
                                from(TPascalState::InParen), g);
    s.Brace = g.Brace;
    s.Paren = g.Paren;
    // At most one of the three holds the last byte.
    const auto at = [lastBit](uint64_t span) { return int{(span & lastBit) != 0}; };
    s.End = static_cast<TPascalState>(at(g.InBrace) | at(g.InParen) << 1 | at(g.InString) * 3);
    s.OpenStarLast = (m.ParenOpen & lastBit & ~g.InString) != 0;
    return holds;
}
