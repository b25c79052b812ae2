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

// The spans of a chunk of ordinary code guessed without a step per mark, from
// state: strings are the running parity of all quotes, each kind of comment
// the running parity of its marks outside those strings. The guess is then
// checked against the rules byte by byte, all bytes at once: each comment
// opens where none is open and closes where its own kind is open, the kinds
// never overlap, no quote stands in a comment (it would have flipped the
// parity) and no string reaches a line feed (which ends it). A guess that
// passes every check is what stepping through the marks gives, as each
// state change it implies is one the rules make there and no other. Returns
// false, s undefined, where a check fails: apostrophes in comments, strings
// left open at the line end, "(*" in braces and the like, and "(*)", whose
// ")" closes only where the "(*" opens nothing.
template <class Chunk>
KVO_HOT inline bool GuessPascalSpans(const TPascalMarks& m, TPascalState state, uint64_t lastBit,
                                     TPascalSpans& s) {
    const auto from = [state](TPascalState in) { return uint64_t{0} - uint64_t{state == in}; };
    // String bytes: the opening quote on, the closing one off.
    const uint64_t inString = Chunk::PrefixXor(m.Quote) ^ from(TPascalState::InString);
    const uint64_t braceMarks = (m.Open | m.Close) & ~inString;
    const uint64_t parenMarks = (m.ParenOpen | m.ParenClose) & ~inString;
    // Each comment's bytes from its opening mark on, its closing mark off.
    const uint64_t inBrace = Chunk::PrefixXor(braceMarks) ^ from(TPascalState::InBrace);
    const uint64_t inParen = Chunk::PrefixXor(parenMarks) ^ from(TPascalState::InParen);
    const uint64_t brace = inBrace | braceMarks;
    // A "(*" starts at its "(", the byte before its "*" (or in the chunk
    // before).
    const uint64_t paren = inParen | inParen >> 1 | parenMarks;
    // On at the opening marks and off at the closing ones, as they alternate.
    const uint64_t wrong = ((inBrace ^ m.Open) & braceMarks) |
                           ((inParen ^ m.ParenOpen) & parenMarks) | (brace & paren) |
                           (m.Quote & (brace | paren)) | (inString & m.Lf) |
                           (m.ParenClose & m.ParenOpen << 1);
    s.Brace = brace;
    s.Paren = paren;
    // At most one of the three holds the last byte.
    const auto at = [lastBit](uint64_t span) { return int{(span & lastBit) != 0}; };
    s.End = static_cast<TPascalState>(at(inBrace) | at(inParen) << 1 | at(inString) * 3);
    s.OpenStarLast = (m.ParenOpen & lastBit & ~inString) != 0;
    return wrong == 0;
}
