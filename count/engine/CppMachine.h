#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/CppScan.h"
#include "count/engine/CppSpans.h"
#include "count/engine/CppStates.h"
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
    // The states inside a raw string are the last of all.
    static constexpr TMachineState FirstRawState = CppState::FirstRaw, States = CppState::Count;
    static bool NeedsBytes(TMachineState lineStart) { return lineStart >= FirstRawState; }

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

        m.Events = ends;
        m.Kind[0] = a | c;
        m.Kind[1] = b | c;
        const uint64_t quotes = Matches(chunk.Bytes, '"', '\'') & chunk.Valid;
        const uint64_t backslash = Matches(chunk.Bytes, '\\') & chunk.Valid;
        if ((quotes | backslash | escapeCarry_ | escapedCrCarry_) != 0)
            Literals(chunk, quotes, backslash, m);
        // Within a block the bytes before a chunk are read where they stand.
        if (chunk.Next < 0) {
            for (int k = 2; k >= 0; --k)
                behind_[k] = Behind(chunk.Data, chunk.Before, last + 1, k + 1);
        }
        return m;
    }

    // What QuickLines carries from chunk to chunk: the current line so far,
    // where it started, and the escapes going on into the next chunk (held
    // here, so that it stays in registers from chunk to chunk). The bytes
    // before a chunk it reads where they stand.
    struct TQuickState {
        CppState::TLine Line;
        uint8_t Start; // a CppStart value
        uint64_t EscapeCarry, EscapedCrCarry;
    };
    // From the machine's states at the last event and at the line's start, the
    // run since holding text or not; and back (the run told).
    TQuickState QuickState(TMachineState state, TMachineState lineStart, bool pendingText) const {
        using namespace CppState;
        TLine l = Unpack(state);
        if (pendingText && l.scan != Scan::InBlock && l.scan != Scan::LineComment) l.code = true;
        return {l, StartOf(lineStart), escapeCarry_, escapedCrCarry_};
    }
    // behind ends the last two bytes counted.
    void QuickStates(const TQuickState& q, const char* behind, TMachineState& state,
                     TMachineState& lineStart) {
        state = CppState::Pack(q.Line);
        lineStart = LineStartState(q.Start);
        lastSlash_ = behind[-1] == '/';
        lastStar_ = behind[-1] == '*';
        beforeLastMark_ = behind[-2] == '/' || behind[-2] == '*';
        escapeCarry_ = q.EscapeCarry;
        escapedCrCarry_ = q.EscapedCrCarry;
    }
    // The last two bytes of the block before, where the next chunk starts a
    // block (0 where none came before).
    void KeptBytes(char (&bytes)[2]) const {
        bytes[0] = behind_[1];
        bytes[1] = behind_[0];
    }

    // The lines of a whole chunk without Ctrl-Z, its carriage returns each
    // right before a line feed, not the block's last, classified at once
    // where nothing in it needs the machine step by step (no raw string,
    // nothing suspect): the spans of comments and literals are guessed at
    // once (CppSpans.h), or where the guess may be wrong found by a serial
    // part that visits only the comment marks and quotes that open or close
    // something; the lines' classes come from the spans.
    // behind ends the two bytes before the chunk; braceAtLf are the line
    // feeds right after a brace, uncertainBraces the braces right behind a
    // byte that may lead a Shift_JIS pair. Returns
    // false, all as before, where the chunk needs the events.
    // lines[0] to [2] become the line feeds that end executable, comment and
    // other lines. With guessOnly it returns false too where the spans are
    // not guessed, or a quote may open a raw string.
    template <bool Braces, bool GuessOnly = false, class Chunk>
    KVO_HOT bool QuickLines(const TChunkView<Chunk>& chunk, TQuickState& q, const char* behind,
                            uint64_t braceAtLf, uint64_t uncertainBraces, uint64_t (&lines)[3]) {
        using namespace CppState;
        TLine l = q.Line;
        if (l.scan == Scan::InRaw) return false;
        const bool lastSlash = behind[-1] == '/', lastStar = behind[-1] == '*';
        const uint64_t slash = Matches(chunk.Bytes, '/');
        const uint64_t star = Matches(chunk.Bytes, '*');
        const uint64_t slash1 = slash << 1 | uint64_t{lastSlash};
        const uint64_t star1 = star << 1 | uint64_t{lastStar};
        const uint64_t doubleQuotes = Matches(chunk.Bytes, '"');
        const uint64_t apostrophes = Matches(chunk.Bytes, '\'');
        const uint64_t backslash = Matches(chunk.Bytes, '\\');
        const uint64_t lf = chunk.Lf;
        // A brace that may be a pair's second byte matters only right before
        // a stop: a line feed (a carriage return between), a "//", or one in
        // the next chunk.
        constexpr uint64_t LastTwo = uint64_t{3} << 62;
        if (uncertainBraces != 0 && (uncertainBraces & (lf >> 1 | (lf & chunk.Cr << 1) >> 2 |
                                                        (slash & slash1) >> 2 | LastTwo)) != 0)
            return false;
        if (UncertainEscapes(chunk, behind[-1], backslash, doubleQuotes | apostrophes, 63) != 0)
            return false;
        uint64_t escapeCarry = 0;
        const uint64_t escaped = EscapedBy(backslash, q.EscapeCarry, escapeCarry);
        const uint64_t escapedCr = escaped & chunk.Cr;
        const uint64_t dq = doubleQuotes & ~escaped;
        const uint64_t afterR = Matches(chunk.Bytes, 'R') << 1 | uint64_t{behind[-1] == 'R'};
        if ((dq & afterR) != 0 &&
            (GuessOnly || RawStringCandidates(chunk.Data, chunk.Before, dq & afterR) != 0))
            return false;

        // Tokens at their second byte; a "/" or "*" ending the chunk that
        // makes one with the next byte belongs to that token, not to the text.
        const uint64_t opensLine = slash & slash1;
        const uint64_t opensBlock = star & slash1;
        const uint64_t closesBlock = slash & star1;
        const int next = chunk.Next;
        const bool lastOpens = ((slash >> 63) != 0 && (next == '/' || next == '*')) ||
                               ((star >> 63) != 0 && next == '/');
        const uint64_t marks = slash | star;
        // Where two tokens share a byte the guess cannot tell which one
        // counts, but for "///"; at the chunk's start, three marks in a row
        // stand for that.
        const uint64_t ends = opensLine | opensBlock | closesBlock;
        const bool beforeLastMark = behind[-2] == '/' || behind[-2] == '*';
        const uint64_t shared = ends &
                                (ends << 1 | uint64_t{beforeLastMark && (lastSlash || lastStar)}) &
                                ~(opensLine & opensLine << 1);
        const TCppSpanMarks spanMarks{lf,         dq,          apostrophes, opensLine,
                                      opensBlock, closesBlock, shared,      chunk.Brace2};
        TCppSpans spans;
        const bool guessed =
            l.scan != Scan::InChar &&
            GuessedSpans<Chunk, Braces>(spanMarks, l.scan, l.stopAfterBrace, spans);
        if constexpr (GuessOnly) {
            if (!guessed) return false;
        } else if (!guessed) {
            const uint64_t marks2 =
                marks << 2 | uint64_t{lastSlash || lastStar} << 1 | uint64_t{beforeLastMark};
            if ((marks & (slash1 | star1) & marks2) != 0) return false;
            // A line feed behind an escaping backslash, a carriage return between.
            const uint64_t escapedLf = lf & (escaped | escapedCr << 1 | q.EscapedCrCarry);
            TCppSpanMarks literal = spanMarks;
            literal.Apostrophes &= ~escaped;
            spans = SerialSpans(chunk.Data, chunk.Before, l, literal, escapedLf);
        }

        // Each line's code and comment, the first line's so far included.
        const uint64_t comment = spans.Comment;
        const uint64_t text =
            ~(Matches(chunk.Bytes, ' ', '\t') | lf | chunk.Cr | (uint64_t{lastOpens} << 63));
        const uint64_t code = text & ~comment;
        const uint64_t firstLf = lf & (~lf + 1);
        const uint64_t codeLf = EventsAfter(code, lf) | (l.code ? firstLf : 0);
        const uint64_t commentLf =
            EventsAfter(comment & ~lf, lf) | (lf & comment) | (l.commented ? firstLf : 0);
        const uint64_t braced = Braces ? (braceAtLf & ~spans.StopLf) | spans.BraceStopLf : 0;
        lines[0] = codeLf & ~braced;
        lines[1] = commentLf & ~codeLf;
        lines[2] = codeLf & braced;

        // The line the chunk ends in.
        if (lf != 0) {
            const uint64_t lastLf = uint64_t{1} << 63 >> std::countl_zero(lf);
            q.Start = (comment & lastLf) != 0 ? CppStart::InBlock : CppStart::Outside;
            const uint64_t literalLf = spans.LiteralLf[0] | spans.LiteralLf[1];
            if ((literalLf & lastLf) != 0) [[unlikely]]
                q.Start =
                    (spans.LiteralLf[0] & lastLf) != 0 ? CppStart::InString : CppStart::InChar;
            const uint64_t tail = ~(lastLf | (lastLf - 1));
            l.code = (code & tail) != 0;
            l.commented = q.Start == CppStart::InBlock || (comment & tail) != 0;
        } else {
            l.code = l.code || code != 0;
            l.commented = l.commented || comment != 0;
        }
        l.scan = spans.End;
        l.stopAfterBrace = spans.EndBraceStop;
        q.Line = l;

        q.EscapeCarry = escapeCarry;
        q.EscapedCrCarry = escapedCr >> 63;
        return true;
    }

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart,
                            std::string& word) const;

private:
    // The spans of a chunk (its bytes at data, before bytes of its block
    // before them) found by visiting the marks that open or close something
    // in turn, from the line l the chunk starts in; m.Apostrophes are the
    // unescaped "'", escapedLf the line feeds behind an escaping backslash.
    TCppSpans SerialSpans(const char* data, int before, CppState::TLine l, const TCppSpanMarks& m,
                          uint64_t escapedLf) const {
        using namespace CppState;
        const uint64_t lf = m.Lf;
        TCppSpans s;
        // "'" as a digit separator closes a character literal too.
        const uint64_t separators =
            m.Apostrophes != 0 ? AfterHexDigits(data, before, m.Apostrophes) : 0;
        const uint64_t apostrophes = m.Apostrophes & ~separators;
        uint64_t rest = ~uint64_t{0}; // the bytes still to scan
        uint64_t from = 1;            // where the open comment began
        bool braceStop = l.stopAfterBrace;
        Scan scan = l.scan;
        for (;;) {
            if (scan == Scan::Outside) {
                const uint64_t found = (m.OpensLine | m.OpensBlock | m.Quotes | apostrophes) & rest;
                if (found == 0) break;
                const uint64_t bit = found & (~found + 1);
                rest = ~(bit | (bit - 1));
                if ((m.Quotes & bit) != 0) {
                    scan = Scan::InString;
                } else if ((apostrophes & bit) != 0) {
                    scan = Scan::InChar;
                } else {
                    // The token's first byte, in the chunk before for bit 0.
                    from = bit >> 1 | (bit & 1);
                    if ((m.OpensLine & bit) != 0) {
                        scan = Scan::LineComment;
                        braceStop = (m.Brace2 & bit) != 0;
                    } else {
                        scan = Scan::InBlock;
                    }
                }
            } else if (scan == Scan::InString || scan == Scan::InChar) {
                const bool string = scan == Scan::InString;
                const uint64_t closing = string ? m.Quotes : apostrophes | separators;
                const uint64_t found = (closing | (lf & ~escapedLf)) & rest;
                const uint64_t bit = found & (~found + 1);
                s.LiteralLf[string ? 0 : 1] |= escapedLf & rest & (bit - 1);
                if (found == 0) break;
                rest = ~(bit | (bit - 1));
                scan = Scan::Outside;
            } else {
                const bool line = scan == Scan::LineComment;
                const uint64_t found = (line ? lf : m.ClosesBlock) & rest;
                if (found == 0) {
                    s.Comment |= ~(from - 1);
                    break;
                }
                const uint64_t bit = found & (~found + 1);
                rest = ~(bit | (bit - 1));
                if (line) {
                    s.Comment |= (bit - 1) & ~(from - 1);
                    s.StopLf |= bit;
                    s.BraceStopLf |= braceStop ? bit : 0;
                } else {
                    s.Comment |= (bit | (bit - 1)) & ~(from - 1);
                }
                scan = Scan::Outside;
            }
        }
        s.End = scan;
        s.EndBraceStop = scan == Scan::LineComment && braceStop;
        return s;
    }

    // The marks of literals: unescaped quotes (but for pairs of them that
    // nothing stands between), line feeds behind an escaping backslash, and
    // what makes a line suspect.
    template <class Chunk>
    KVO_HOT void Literals(const TChunkView<Chunk>& chunk, uint64_t quotes, uint64_t backslash,
                          TMarkMasks& m) {
        const int last = chunk.Size - 1;
        uint64_t d = 0, e = 0, f = 0;
        const uint64_t escaped = Escaped(backslash, last);
        const uint64_t escapedCr = escaped & chunk.Cr;
        const uint64_t escapedLf = chunk.Lf & (escaped | escapedCr << 1 | escapedCrCarry_);
        escapedCrCarry_ = escapedCr >> last & 1;
        if (quotes != 0) {
            const uint64_t doubleQuotes = Matches(chunk.Bytes, '"') & chunk.Valid;
            const uint64_t apostrophes = quotes & ~doubleQuotes & ~escaped;
            d = doubleQuotes & ~escaped;
            if (apostrophes != 0) f = AfterHexDigits(chunk.Data, chunk.Before, apostrophes);
            e = apostrophes & ~f;
            const uint64_t afterR = (Matches(chunk.Bytes, 'R') & chunk.Valid) << 1 |
                                    uint64_t{Behind(chunk.Data, chunk.Before, 0, 1) == 'R'};
            if ((d & afterR) != 0)
                m.Suspect |= RawStringCandidates(chunk.Data, chunk.Before, d & afterR);
            const uint64_t all = m.Events | d | e | f | chunk.Lf;
            const uint64_t pairs = AdjacentPairs(d, all) | AdjacentPairs(e, all);
            d &= ~pairs;
            e &= ~pairs;
        }
        if (backslash != 0)
            m.Suspect |= UncertainEscapes(chunk, Behind(chunk.Data, chunk.Before, 0, 1), backslash,
                                          quotes, last);
        m.Events |= d | e | f | escapedLf;
        m.Kind[0] |= d | f;
        m.Kind[1] |= e | f;
        m.Kind[2] = escapedLf | d | e | f;
        m.Bytes |= d | e | f;
        m.Quiet = d | e | f;
    }

    // The bytes escaped by a backslash: those after each odd run of them
    // (a run's length decides whether its last backslash escapes). For "\\\"x"
    // only the quote; carried into the next chunk is whether its first byte
    // is escaped.
    KVO_HOT uint64_t Escaped(uint64_t backslash, int last) {
        if (backslash == 0) {
            const uint64_t escaped = escapeCarry_;
            escapeCarry_ = 0;
            return escaped;
        }
        uint64_t carry = 0;
        const uint64_t escaped = EscapedBy(backslash, escapeCarry_, carry, last);
        escapeCarry_ = carry;
        return escaped;
    }

    // Escaped for backslash not 0, from carry (whether the first byte is
    // escaped); nextCarry becomes the next chunk's.
    KVO_HOT static uint64_t EscapedBy(uint64_t backslash, uint64_t carry, uint64_t& nextCarry,
                                      int last = 63) {
        constexpr uint64_t Odd = 0xAAAAAAAAAAAAAAAA;
        // Runs that start at an odd byte come out inverted by the subtraction;
        // the last exclusive or puts them right.
        const uint64_t potential = backslash & ~carry;
        const uint64_t escapeAndTerminal = ((potential << 1 | Odd) - potential) ^ Odd;
        nextCarry = (escapeAndTerminal & backslash) >> last & 1;
        return escapeAndTerminal ^ (backslash | carry);
    }

    // The byte k (1 to 3) bytes before byte i of the chunk at data, before
    // bytes of whose block stand before it.
    char Behind(const char* data, int before, int i, int k) const {
        return i + before >= k ? data[i - k] : behind_[k - i - before - 1];
    }

    // Looked at byte by byte, and rarely: kept out of the counting loops.
    [[gnu::noinline]] uint64_t AfterHexDigits(const char* data, int before,
                                              uint64_t apostrophes) const;
    [[gnu::noinline]] uint64_t RawStringCandidates(const char* data, int before,
                                                   uint64_t quotes) const;
    template <class Chunk>
    uint64_t UncertainEscapes(const TChunkView<Chunk>& chunk, char before, uint64_t backslash,
                              uint64_t quotes, int last) const;

    bool brace_;
    // What the last bytes before the chunk were.
    bool lastSlash_ = false, lastStar_ = false, beforeLastMark_ = false;
    uint64_t escapeCarry_ = 0;    // the chunk's first byte is escaped
    uint64_t escapedCrCarry_ = 0; // the byte before the chunk is an escaped carriage return
    char behind_[3] = {};         // the last three bytes of the block before, the latest first
};

// The bytes 0x5C right behind a byte that may lead a Shift_JIS pair whose
// next byte is a backslash, a quote or a line end, or lies beyond the block.
template <class Chunk>
uint64_t TCppMachine::UncertainEscapes(const TChunkView<Chunk>& chunk, char before,
                                       uint64_t backslash, uint64_t quotes, int last) const {
    const uint64_t high = HighBytes(chunk.Bytes) & chunk.Valid;
    const uint64_t afterHigh =
        backslash & (high << 1 | uint64_t{static_cast<unsigned char>(before) >= 0x80});
    if (afterHigh == 0) return 0;
    const int next = chunk.Next;
    const bool nextMatters =
        next < 0 || next == '\\' || next == '"' || next == '\'' || next == '\r' || next == '\n';
    const uint64_t beforeMatters =
        (backslash | quotes | chunk.Cr | chunk.Lf) >> 1 | uint64_t{nextMatters} << last;
    return afterHigh & beforeMatters;
}

static_assert(LineMachine<TCppMachine>);
