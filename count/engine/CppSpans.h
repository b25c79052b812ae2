#pragma once

#include <cstdint>

#include "count/engine/ByteScan.h"
#include "count/engine/CppStates.h"

// The comment and literal spans of one 64-byte chunk of C/C++, which the
// lines' classes are read from.
struct TCppSpans {
    uint64_t Comment = 0;       // every byte of a comment, a block comment's line feeds too
    uint64_t StopLf = 0;        // the line feeds that end a line comment
    uint64_t BraceStopLf = 0;   // those whose "//" stands right after a brace
    uint64_t LiteralLf[2] = {}; // the line feeds a string ([0]) or character literal goes on past
    CppState::Scan End = CppState::Scan::Outside; // where the chunk's last byte leaves the scan
    bool EndBraceStop = false; // a line comment is open at the end, a brace before its "//"
};

// The marks of a chunk the spans are found from, each token at its second
// byte.
struct TCppSpanMarks {
    uint64_t Lf;
    uint64_t Quotes;      // unescaped '"'
    uint64_t Apostrophes; // every "'"
    uint64_t OpensLine, OpensBlock, ClosesBlock;
    uint64_t Shared; // tokens whose first byte is the second of another, but for "///"
    uint64_t Brace2; // bit i: byte i - 2 is a brace (with the brace option only)
};

// The spans of a chunk of ordinary code found with no loop over its marks:
// taken that every '"' opens or closes a string, that block comments open and
// close in turn and that each line's first "//" outside them starts a line
// comment, the running parities and a carry through each line give the spans
// at once; checks of what that guess takes for granted (no quote in a
// comment, no string over a line feed, no "/*" or "*/" out of turn nor in a
// line comment, no "'" outside a string or comment) tell whether the guess is
// the scan itself. Returns false where it may not be, spans unset. The scan at
// the chunk's start is one of Outside, InBlock, LineComment and InString.
//
// With '"' at bytes 1 and 4 (00010010) the string is 00001110, the opening
// quote to the byte before the closing one; "/*" and "*/" toggle the block in
// the same way.
template <class Chunk, bool Braces>
KVO_HOT inline bool GuessedSpans(const TCppSpanMarks& m, CppState::Scan scan, bool braceStop,
                                 TCppSpans& s) {
    using CppState::Scan;
    const uint64_t string = Chunk::PrefixXor(m.Quotes) ^ (uint64_t{0} - (scan == Scan::InString));
    const uint64_t toggles = (m.OpensBlock | m.ClosesBlock) & ~string;
    const uint64_t inBlock = scan == Scan::InBlock;
    // From the second byte of "/*" to the byte before the second of "*/".
    const uint64_t block = Chunk::PrefixXor(toggles) ^ (uint64_t{0} - inBlock);
    const uint64_t blockBytes = block | block >> 1 | block << 1 | inBlock;

    // A line comment runs from its "//" to the line feed: adding its second
    // byte to the bytes that are no line feeds carries up to the line feed,
    // clearing the bytes between (a later "//" of the line is set again, and
    // kept). Not line feeds 11101111 and "//" at 1 give 11110001 (the line
    // feed at 4 set), the line 00001110, and its first "/" makes the comment
    // 00001111.
    const uint64_t notLf = ~m.Lf;
    const uint64_t inLine = scan == Scan::LineComment;
    const uint64_t starts = m.OpensLine & ~string & ~blockBytes & ~inLine;
    const uint64_t sum = notLf + (starts | inLine);
    const uint64_t line = (notLf & ~sum) | starts;
    const uint64_t comment = blockBytes | line | line >> 1;

    const uint64_t wrong = (string & m.Lf) | (m.Quotes & comment) |
                           (m.Apostrophes & ~(comment | string)) |
                           (toggles & (block ^ m.OpensBlock)) | (toggles & line) | m.Shared;
    if (wrong != 0) return false;

    s.Comment = comment;
    s.StopLf = sum & m.Lf;
    // The three spans are apart: at most one holds the last byte.
    static_assert(static_cast<int>(Scan::InBlock) == 1 &&
                  static_cast<int>(Scan::LineComment) == 2 &&
                  static_cast<int>(Scan::InString) == 3);
    s.End = static_cast<Scan>((string >> 63) * 3 | (block >> 63) | (line >> 63) * 2);
    if constexpr (Braces) {
        // The first "//" of each line (a later one stands inside the comment
        // it opened) is what decides; the same carry takes its brace to the
        // line feed.
        const uint64_t braced = (starts & ~(line << 1) & m.Brace2) | (inLine & braceStop);
        const uint64_t braceSum = notLf + braced;
        s.BraceStopLf = braceSum & m.Lf;
        // (As bits, and with the line comment at the end said again: so the
        // loop needs no branch on where the chunk ends, which would be
        // mispredicted.)
        s.EndBraceStop = (braceSum < notLf) & (line >> 63 != 0);
    }
    return true;
}
