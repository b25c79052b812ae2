#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/CppScan.h"
#include "count/engine/LineMachine.h"
#include "count/engine/LongLine.h"

// The C/C++ rules of CppScan.h as a machine over runs and events, so that
// whole texts are counted without looking at every byte. Its marks are the
// tokens "//", "/*" and "*/", the unescaped '"', the unescaped "'" (apart
// after a hex digit, where it may be a digit separator), and the line feeds
// behind an escaping backslash; a "/" or "*" of no token is plain text. What
// the masks cannot tell makes a line suspect: three or more "/" and "*" in a
// row, a '"' that may open a raw string, and a byte 0x5C right behind a byte
// that may lead a Shift_JIS pair (so perhaps no backslash) where it would
// escape a quote or a line end. A line inside a raw string is always
// classified from its bytes.
class TCppMachine {
public:
    explicit TCppMachine(const TCountOptions& options) : brace_(options.Brace) {}

    // The state of a line's start (a CppStart value), and back.
    static TMachineState LineStartState(uint8_t start);
    static uint8_t StartOf(TMachineState lineStart);
    static bool NeedsBytes(TMachineState lineStart);

    // A line too long to keep, classified from its bytes as they come.
    using LongLine = TLongLine<TCppScan>;

    static const TMachineTable& Table();

    // With the brace option the byte before a line's stop matters, and a
    // brace there may be the second byte of a Shift_JIS pair.
    bool BraceStops() const { return brace_; }
    bool BraceAfterHighByteIsSuspect() const { return brace_; }

    template <class Chunk> KVO_HOT TMarkMasks Marks(const TChunkView<Chunk>& chunk) {
        const uint64_t slash = Matches(chunk.Bytes, '/') & chunk.Valid;
        const uint64_t star = Matches(chunk.Bytes, '*') & chunk.Valid;
        const uint64_t marks = slash | star;
        // Bit i says what byte i - 1 (or i - 2) is, bytes of earlier chunks too.
        const uint64_t slash1 = slash << 1 | uint64_t{lastSlash_};
        const uint64_t star1 = star << 1 | uint64_t{lastStar_};
        const uint64_t marks2 =
            marks << 2 | uint64_t{lastSlash_ || lastStar_} << 1 | uint64_t{beforeLastMark_};

        // A token ends where its second byte stands after its first: for
        // "//x/*y*/", slash 10001011 and star 01010000 give slash1 00010110 and
        // star1 10100000, so "//" (A) is 00000010, "/*" (B) 00010000 and "*/"
        // (C) 10000000; ends | ends >> 1 = 11011011 are the tokens' bytes.
        const uint64_t a = slash & slash1;
        const uint64_t b = star & slash1;
        const uint64_t c = slash & star1;
        const uint64_t ends = a | b | c;
        TMarkMasks m;
        m.Bytes = ends | ends >> 1;
        m.AfterBrace = a & chunk.Brace2;
        m.Suspect = marks & (slash1 | star1) & marks2;

        // A token whose first byte ends the chunk: the next byte decides.
        const int last = chunk.Size - 1;
        const uint64_t lastBit = uint64_t{1} << last;
        if (chunk.Next < 0) {
            m.Suspect |= marks & lastBit;
        } else if (((slash & lastBit) != 0 && (chunk.Next == '/' || chunk.Next == '*')) ||
                   ((star & lastBit) != 0 && chunk.Next == '/')) {
            m.Bytes |= lastBit;
        }
        beforeLastMark_ = last >= 1 ? (marks >> (last - 1) & 1) != 0 : (lastSlash_ || lastStar_);
        lastSlash_ = (slash >> last & 1) != 0;
        lastStar_ = (star >> last & 1) != 0;

        uint64_t d = 0, e = 0, f = 0, escapedLf = 0;
        const uint64_t quotes = Matches(chunk.Bytes, '"', '\'') & chunk.Valid;
        const uint64_t backslash = Matches(chunk.Bytes, '\\') & chunk.Valid;
        if ((quotes | backslash | escapeCarry_ | escapedCrCarry_) != 0) {
            const uint64_t escaped = Escaped(backslash, last);
            const uint64_t escapedCr = escaped & chunk.Cr;
            escapedLf = chunk.Lf & (escaped | escapedCr << 1 | escapedCrCarry_);
            escapedCrCarry_ = escapedCr >> last & 1;
            if (quotes != 0) {
                const uint64_t doubleQuotes = Matches(chunk.Bytes, '"') & chunk.Valid;
                const uint64_t apostrophes = quotes & ~doubleQuotes & ~escaped;
                d = doubleQuotes & ~escaped;
                f = AfterHexDigits(chunk, apostrophes);
                e = apostrophes & ~f;
                m.Suspect |= RawStringCandidates(chunk, d);
            }
            if (backslash != 0) m.Suspect |= UncertainEscapes(chunk, backslash, quotes, last);
        }
        lastHigh_ = static_cast<unsigned char>(chunk.Data[last]) >= 0x80;
        for (int k = 2; k >= 0; --k)
            behind_[k] = last - k >= 0 ? chunk.Data[last - k] : behind_[k - last - 1];

        m.Events = ends | d | e | f | escapedLf;
        m.Kind[0] = a | c | d | f;
        m.Kind[1] = b | c | e | f;
        m.Kind[2] = escapedLf | d | e | f;
        m.Bytes |= d | e | f;
        return m;
    }

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart,
                            std::string& word) const;

private:
    // The bytes escaped by a backslash: those after each odd run of them
    // (a run's length decides whether its last backslash escapes). For "\\\"x"
    // only the quote; carried into the next chunk is whether its first byte
    // is escaped.
    KVO_HOT uint64_t Escaped(uint64_t backslash, int last) {
        constexpr uint64_t Odd = 0xAAAAAAAAAAAAAAAA;
        if (backslash == 0) {
            const uint64_t escaped = escapeCarry_;
            escapeCarry_ = 0;
            return escaped;
        }
        // Runs that start at an odd byte come out inverted by the subtraction;
        // the last exclusive or puts them right.
        const uint64_t potential = backslash & ~escapeCarry_;
        const uint64_t escapeAndTerminal = ((potential << 1 | Odd) - potential) ^ Odd;
        const uint64_t escaped = escapeAndTerminal ^ (backslash | escapeCarry_);
        escapeCarry_ = (escapeAndTerminal & backslash) >> last & 1;
        return escaped;
    }

    // The byte k (1 to 3) bytes before byte i of the chunk.
    template <class Chunk> char Behind(const TChunkView<Chunk>& chunk, int i, int k) const {
        return i >= k ? chunk.Data[i - k] : behind_[k - i - 1];
    }

    template <class Chunk>
    uint64_t AfterHexDigits(const TChunkView<Chunk>& chunk, uint64_t apostrophes) const;
    template <class Chunk>
    uint64_t RawStringCandidates(const TChunkView<Chunk>& chunk, uint64_t quotes) const;
    template <class Chunk>
    uint64_t UncertainEscapes(const TChunkView<Chunk>& chunk, uint64_t backslash, uint64_t quotes,
                              int last) const;

    bool brace_;
    // What the last bytes before the chunk were.
    bool lastSlash_ = false, lastStar_ = false, beforeLastMark_ = false, lastHigh_ = false;
    uint64_t escapeCarry_ = 0;    // the chunk's first byte is escaped
    uint64_t escapedCrCarry_ = 0; // the byte before the chunk is an escaped carriage return
    char behind_[3] = {};         // the last three bytes, the latest first
};

namespace CppBytes {

constexpr bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

constexpr bool IsIdentifier(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace CppBytes

// The apostrophes right after a hex digit, but for "u8'": outside a literal
// they are digit separators.
template <class Chunk>
uint64_t TCppMachine::AfterHexDigits(const TChunkView<Chunk>& chunk, uint64_t apostrophes) const {
    uint64_t separators = 0;
    for (uint64_t rest = apostrophes; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const char b1 = Behind(chunk, i, 1);
        if (CppBytes::IsHexDigit(b1) && !(b1 == '8' && Behind(chunk, i, 2) == 'u'))
            separators |= uint64_t{1} << i;
    }
    return separators;
}

// The quotes right after an R that may begin a raw string: one whose byte
// before is no identifier byte or may be a prefix (L, u, U, u8).
template <class Chunk>
uint64_t TCppMachine::RawStringCandidates(const TChunkView<Chunk>& chunk, uint64_t quotes) const {
    uint64_t candidates = 0;
    for (uint64_t rest = quotes; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (Behind(chunk, i, 1) != 'R') continue;
        const char b2 = Behind(chunk, i, 2);
        if (!CppBytes::IsIdentifier(b2) || b2 == 'L' || b2 == 'u' || b2 == 'U' || b2 == '8')
            candidates |= uint64_t{1} << i;
    }
    return candidates;
}

// The bytes 0x5C right behind a byte that may lead a Shift_JIS pair whose
// next byte is a backslash, a quote or a line end, or lies beyond the block.
template <class Chunk>
uint64_t TCppMachine::UncertainEscapes(const TChunkView<Chunk>& chunk, uint64_t backslash,
                                       uint64_t quotes, int last) const {
    const uint64_t high = HighBytes(chunk.Bytes) & chunk.Valid;
    const uint64_t afterHigh = backslash & (high << 1 | uint64_t{lastHigh_});
    if (afterHigh == 0) return 0;
    const int next = chunk.Next;
    const bool nextMatters =
        next < 0 || next == '\\' || next == '"' || next == '\'' || next == '\r' || next == '\n';
    const uint64_t beforeMatters =
        (backslash | quotes | chunk.Cr | chunk.Lf) >> 1 | uint64_t{nextMatters} << last;
    return afterHigh & beforeMatters;
}

static_assert(LineMachine<TCppMachine>);
