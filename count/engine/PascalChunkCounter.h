#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LineCounts.h"
#include "count/engine/ByteScan.h"
#include "count/engine/ChunkMatches.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineCarry.h"
#include "count/engine/LineStart.h"
#include "count/engine/LongLine.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/PascalScan.h"
#include "count/engine/PascalSpanGuess.h"
#include "count/engine/SjisPairEnds.h"
#include "text/CharStep.h"
#include "text/TextMode.h"

// Counts a Pascal text, fed in blocks of any size, by the rules of
// PascalScan.h, 64 bytes at a time:
//  1. the bytes inside comments, delimiters included, form a mask, mostly
//     guessed at once from running parities of the marks and checked
//     (PascalSpanGuess.h); where the check fails, found by stepping from
//     mark to mark: in code the next "{", "(*" or "'", in a comment its
//     closing mark, in a string the next "'" or line feed;
//  2. code is every byte but blanks outside comments (strings are code), and
//     a line is code when it holds a byte of code, comment when it holds a
//     byte of a comment or starts inside one: both read off the masks at
//     once, for all the chunk's lines;
//  3. a line the masks cannot judge alone (a carriage return not followed by
//     a line feed, which text mode drops and so joins the bytes around it,
//     or a brace right behind a byte that may lead a Shift_JIS pair where
//     the bytes before it do not settle whether it ends one) is classified
//     from its bytes by the per-line classifier instead.
// Whole chunks that need none of the steps and none of the per-line
// classifier are counted by a loop of their own (GuessedChunks) with one
// branch that holds for nearly all of them; the rest go the exact way.
// Carriage returns belong to no line's code and Ctrl-Z ends the text, as text
// mode reads it (text/TextMode.h). Only the current line's bytes from earlier
// blocks are kept, up to CarryLimit; a longer line is classified from there
// on by TLongLine, so memory stays bounded whatever the length of the lines.
//
// Masks have bit i for byte i of the chunk; the examples show 8 bits, byte 0
// rightmost. Chunk is the kind of chunk the text is scanned in
// (count/engine/ByteScan.h).
template <class Chunk = TChunk> class TPascalChunkCounter {
public:
    explicit TPascalChunkCounter(const TCountOptions& options, const TLineStart& start = {})
        : options_(options) {
        line_.State = line_.LineStart = ScanOf(start.State);
        line_.LineCommented = line_.State != Scan::Outside;
    }

    using TKeptLine = TLineCarry<TLongLine<TPascalScan>>;
    // The most of one line kept to classify it from its bytes.
    static constexpr std::size_t CarryLimit = TKeptLine::Limit;

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    KVO_HOT bool Feed(std::string_view block) {
        if (ended_) return false;
        const auto endLine = [this](TLineEnd end) { EndLongLine(std::move(end)); };
        if (carry_.InLongLine() && !carry_.FeedLongLine(block, ended_, endLine)) return !ended_;
        const char* const begin = block.data();
        const std::size_t size = block.size();
        blockBegin_ = lineBegin_ = begin;
        std::size_t end = size;
        TCarry c = line_;
        // Whole chunks apart from the last piece, for the compiler to know
        // their size.
        const char* const wholeEnd = begin + (size - size % 64);
        const char* q = begin;
        while ((q = GuessedChunks(c, q, wholeEnd)) != wholeEnd) {
            ++exactChunks_;
            const std::size_t n = CountChunk(c, q, 64);
            if (ended_) [[unlikely]] {
                end = static_cast<std::size_t>(q - begin) + n;
                break;
            }
            q += 64;
        }
        const std::size_t at = static_cast<std::size_t>(q - begin);
        if (!ended_ && at < size) {
            const std::size_t n = CountChunk(c, begin + at, size - at);
            if (ended_) end = at + n;
        }
        counts_.Executable += c.Executable;
        counts_.Comment += c.Comment;
        c.Executable = c.Comment = 0;
        line_ = c;
        if (lineBegin_ != begin) carry_.Clear();
        carry_.Keep(
            std::string_view(lineBegin_, static_cast<std::size_t>(begin + end - lineBegin_)),
            options_, EndState());
        return !ended_;
    }

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish() {
        if (carry_.InLongLine()) {
            carry_.EndLongLineAtTextEnd([this](TLineEnd end) { EndLongLine(std::move(end)); });
        } else if (line_.LineHasBytes) {
            if (line_.LineSuspect) {
                counts_.Add(Reclassify(carry_.Bytes(), {}, line_.LineStart).Class);
            } else {
                counts_.Add(ClassOfLine(line_.LineCode || line_.PendingParen, line_.LineCommented));
            }
            line_.LineHasBytes = false;
        }
        carry_.Clear();
        return counts_;
    }

    // How many whole chunks of 64 bytes were stepped through mark by mark,
    // their spans not guessed at once.
    std::size_t ExactChunks() const { return exactChunks_; }

    // The counts of the lines completed by the blocks fed so far.
    TLineCounts CountsSoFar() const { return counts_; }

    // Where the next line starts (once the text fed ends with a line feed).
    TLineStart EndState() const { return {StartOf(line_.LineStart), {}}; }

    // Whether other, fed the same bytes from another start, will count every
    // line from here on as this one does: all else the two know comes from
    // the bytes alone.
    bool SameFutureAs(const TPascalChunkCounter& other) const {
        const TCarry& a = line_;
        const TCarry& b = other.line_;
        return a.State == b.State && a.LineStart == b.LineStart && a.LineCode == b.LineCode &&
               a.LineCommented == b.LineCommented && a.LineSuspect == b.LineSuspect &&
               a.PendingParen == b.PendingParen && a.OpenStarLast == b.OpenStarLast &&
               carry_.InLongLine() == other.carry_.InLongLine();
    }

private:
    using Scan = TPascalState;

    static Scan ScanOf(uint8_t start) {
        if (start == PascalStart::InBrace) return Scan::InBrace;
        if (start == PascalStart::InParen) return Scan::InParen;
        return Scan::Outside;
    }

    static uint8_t StartOf(Scan scan) {
        if (scan == Scan::InBrace) return PascalStart::InBrace;
        if (scan == Scan::InParen) return PascalStart::InParen;
        return PascalStart::Outside;
    }

    // The masks of one chunk the counting reads.
    struct TMasks : TPascalMarks {
        uint64_t Valid, Cr, Code;
    };

    // The bytes inside comments from where the steps start, and the state
    // after the chunk.
    using TSpans = TPascalSpans;

    // What the counting keeps from one chunk to the next, held in registers
    // while a block is counted.
    struct TCarry {
        Scan State = Scan::Outside;     // the state after the bytes counted so far
        Scan LineStart = Scan::Outside; // the state the current line started in
        bool LineCode = false;          // the current line holds code so far
        bool LineCommented = false;     // ... or starts in, opens or holds a comment
        bool LineHasBytes = false;      // the current line holds a byte other than CR
        bool LineSuspect = false;       // the current line must be classified from its bytes
        // What the last byte before the current chunk was.
        bool LastParen = false, LastStar = false, LastCr = false, LastHigh = false;
        bool OpenStarLast = false;           // ... the "*" that opened a "(*" comment
        bool PendingParen = false;           // ... a "(" outside comments and strings
        int64_t Executable = 0, Comment = 0; // lines counted, not yet in counts_
    };

    // All bits above the one bit: 00000100 gives 11111000; none for 0.
    KVO_HOT static uint64_t Above(uint64_t bit) { return ~(bit | (bit - 1)); }

    // All bits up to and including the highest of bits (which is not 0).
    KVO_HOT static uint64_t BitsThrough(uint64_t bits) {
        return ~uint64_t{0} >> std::countl_zero(bits);
    }

    // The line feeds that end a line holding a bit of x (no line feed among
    // them): added to the bytes that are not line feeds, the bits of each
    // line carry out of its run into the line feed that ends it, and only
    // there. Line feeds 00100100, x 00011000: 11011011 + 00011000 = 11110011,
    // & 00100100 = 00100000.
    KVO_HOT static uint64_t LinesHolding(uint64_t lf, uint64_t x) { return (~lf + x) & lf; }

    // Steps through the comments and strings from the bits of keep on, in
    // state scan, one step for each: from its opening mark to the first of
    // its closing marks after it. Kinds: 0 "{", 1 "'", 2 "(*".
    KVO_HOT static TSpans Steps(const TMasks& m, uint64_t keep, Scan scan, uint64_t lastBit) {
        const uint64_t openers = m.Open | m.Quote | m.ParenOpen;
        const uint64_t closers[3] = {m.Close, m.Quote | m.Lf, m.ParenClose};
        uint64_t spans[3] = {};
        TSpans s;
        s.End = Scan::Outside;
        // The first of each comment's bytes; the bytes after its opening mark.
        auto close = [&](int kind, uint64_t start, uint64_t after) {
            const uint64_t next = closers[kind] & after;
            const uint64_t bit = next & (~next + 1);
            // The bytes from start through bit: 00100000 << 1 - 00000100
            // = 00111100; for bit 63 the shift leaves 0, and 0 - start is
            // every bit from start up, as it is for no bit at all.
            spans[kind] |= (bit << 1) - start;
            keep = Above(bit);
            return bit != 0;
        };
        constexpr Scan Open[3] = {Scan::InBrace, Scan::InString, Scan::InParen};
        bool closed = true;
        if (scan != Scan::Outside) {
            const int kind = scan == Scan::InBrace ? 0 : scan == Scan::InString ? 1 : 2;
            closed = close(kind, keep & (~keep + 1), keep);
            if (!closed) s.End = scan;
        }
        while (closed) {
            const uint64_t next = openers & keep;
            if (next == 0) break;
            const uint64_t bit = next & (~next + 1);
            const int kind = int{(m.Quote & bit) != 0} | int{(m.ParenOpen & bit) != 0} << 1;
            // A "(*" starts at its "(", unless that ended the chunk before;
            // no "*)" ends it at the byte after its "*".
            const int paren = kind >> 1;
            closed = close(kind, (bit >> paren) | (bit & static_cast<uint64_t>(paren)),
                           Above(bit << paren));
            if (!closed) {
                s.End = Open[kind];
                s.OpenStarLast = paren != 0 && bit == lastBit;
            }
        }
        s.Brace = spans[0] & m.Valid;
        s.Paren = spans[2] & m.Valid;
        return s;
    }

    // Tallies the lines ended by the line feeds of region (bits from the
    // first of region on, the current line's first), and keeps what the line
    // after the region's last line feed holds so far.
    KVO_HOT static void TallyLines(TCarry& c, const TMasks& m, const TSpans& s, uint64_t region) {
        const uint64_t comment = (s.Brace | s.Paren) & region;
        const uint64_t code = m.Code & ~comment & region;
        const uint64_t lf = m.Lf & region;
        if (lf == 0) {
            c.LineCode = c.LineCode || code != 0;
            c.LineCommented = c.LineCommented || comment != 0;
            return;
        }
        const uint64_t first = lf & (~lf + 1);
        // A line feed inside a comment ends a line that starts inside it or
        // holds it.
        const uint64_t commentLf = (LinesHolding(m.Lf, comment & ~m.Lf) & lf) | (comment & lf) |
                                   (first & (uint64_t{0} - c.LineCommented));
        const uint64_t codeLf =
            (LinesHolding(m.Lf, code) & lf) | (first & (uint64_t{0} - c.LineCode));
        c.Executable += std::popcount(codeLf);
        c.Comment += std::popcount(commentLf & ~codeLf);
        const uint64_t lastLf = uint64_t{1} << (63 - std::countl_zero(lf));
        const uint64_t tail = Above(lastLf) & region;
        c.LineCode = (code & tail) != 0;
        // A line feed inside a comment starts the next line inside it.
        c.LineCommented = (comment & (tail | lastLf)) != 0;
        c.LineStart = (s.Brace & lastLf) != 0   ? Scan::InBrace
                      : (s.Paren & lastLf) != 0 ? Scan::InParen
                                                : Scan::Outside;
    }

    // Tallies the lines ended by the line feeds of a whole chunk from spans
    // guessed for it, as TallyLines does but without a branch: the current
    // line's bits from the chunk before stand in for bit 0, which ends that
    // line if it is a line feed, and of two masks apart but for bit 0, the
    // one with the higher top bit is the greater: the last line's bits are
    // above the last line feed where the line holds any.
    KVO_HOT static void TallyChunk(TCarry& c, const TMasks& m, const TSpans& s) {
        const uint64_t comment = s.Brace | s.Paren;
        const uint64_t code = (m.Code & ~comment) | uint64_t{c.LineCode};
        const uint64_t lf = m.Lf;
        const uint64_t commented = (comment & ~lf) | uint64_t{c.LineCommented};
        const uint64_t codeLf = LinesHolding(lf, code);
        const uint64_t commentLf = LinesHolding(lf, commented) | (comment & lf);
        c.Executable += std::popcount(codeLf);
        c.Comment += std::popcount(commentLf & ~codeLf);
        c.LineCode = code > lf;
        // A line feed inside a comment starts the next line inside it.
        c.LineCommented = (comment | uint64_t{c.LineCommented}) > (lf & ~comment);
        const int inBrace = int{(lf & s.Brace) > (lf & ~s.Brace)};
        const int inParen = int{(lf & s.Paren) > (lf & ~s.Paren)};
        c.LineStart = lf != 0 ? static_cast<Scan>(inBrace | inParen << 1) : c.LineStart;
    }

    // Counts the n (1 to 64) bytes at p; returns how many of them belong to
    // the text.
    KVO_HOT std::size_t CountChunk(TCarry& c, const char* p, std::size_t n) {
        const Chunk chunk = LoadChunk<Chunk>(p, n);
        const TTextModeChunk kept = TextModeChunk(chunk, static_cast<int>(n));
        if (kept.Ended) [[unlikely]] {
            ended_ = true;
            if (kept.Size == 0) return 0;
            CountBytes(c, chunk, kept.Valid, kept.Cr, p, static_cast<std::size_t>(kept.Size));
            return static_cast<std::size_t>(kept.Size);
        }
        // The valid bytes anew, not from kept: for a whole chunk they are
        // known while compiling.
        CountBytes(c, chunk, ValidBits(static_cast<int>(n)), kept.Cr, p, n);
        return n;
    }

    // The marks of the chunk's valid bytes, and its stars and opening
    // parentheses, after a last byte before the chunk that was a "(", a "*"
    // or the "*" that opened a "(*" where those are 1.
    KVO_HOT static TMasks MarksOf(const Chunk& chunk, uint64_t valid, uint64_t parenBefore,
                                  uint64_t starBefore, uint64_t openStarBefore, uint64_t& star,
                                  uint64_t& paren) {
        TMasks m;
        m.Valid = valid;
        m.Lf = Matches(chunk, '\n') & valid;
        m.Open = Matches(chunk, '{') & valid;
        m.Close = Matches(chunk, '}') & valid;
        m.Quote = Matches(chunk, '\'') & valid;
        star = Matches(chunk, '*') & valid;
        paren = Matches(chunk, '(') & valid;
        m.ParenOpen = star & (paren << 1 | parenBefore);
        m.ParenClose = Matches(chunk, ')') & valid & (star << 1 | starBefore) & ~openStarBefore;
        return m;
    }

    // Counts the whole chunks from p on, up to end, as long as nothing in
    // them asks for more than the spans GuessPascalSpans guesses: no
    // carriage return or Ctrl-Z, no brace right after a byte that may lead a
    // Shift_JIS pair unless its run of such bytes settles it, no line to
    // classify from its bytes. Returns where it stopped: end, or the chunk
    // for CountChunk to count. Meanwhile what goes from one chunk to the next
    // stays in registers, mostly as the masks of the chunk before, of which
    // the top bit tells.
    KVO_HOT const char* GuessedChunks(TCarry& c, const char* p, const char* end) {
        if (c.LineSuspect | c.LastCr) return p;
        const char* const first = p;
        constexpr uint64_t Top = uint64_t{1} << 63;
        const auto top = [](bool b) { return uint64_t{b} << 63; };
        // All ones where the top bit is on.
        const auto spread = [](uint64_t x) {
            return static_cast<uint64_t>(static_cast<int64_t>(x) >> 63);
        };
        uint64_t inString = top(c.State == Scan::InString);
        uint64_t inBrace = top(c.State == Scan::InBrace);
        uint64_t inParen = top(c.State == Scan::InParen);
        uint64_t paren0 = top(c.LastParen), star0 = top(c.LastStar), high0 = top(c.LastHigh);
        uint64_t parenOpen0 = top(c.OpenStarLast);
        uint64_t lineCode = c.LineCode, lineCommented = c.LineCommented;
        Scan lineStart = c.LineStart;
        int64_t executable = 0, comment = 0;
        const char* lastLfChunk = nullptr;
        uint64_t lastLf = 0;
        for (; end - p >= 64; p += 64) {
            const Chunk chunk = Chunk::Load(p);
            if (AnyOf(chunk, '\r', CtrlZ)) break;
            uint64_t star = 0, paren = 0;
            TMasks m = MarksOf(chunk, ~uint64_t{0}, paren0 >> 63, star0 >> 63, parenOpen0 >> 63,
                               star, paren);
            const uint64_t high = HighBytes(chunk);
            const uint64_t braceSuspect = (m.Open | m.Close) & (high << 1 | high0 >> 63);
            if (braceSuspect != 0) [[unlikely]] {
                uint64_t pairEnds = 0;
                const char* const before = p - blockBegin_ >= 64 ? p - 64 : nullptr;
                if (!SettledPairEnds(chunk, before, high, (high0 >> 63) != 0, braceSuspect,
                                     pairEnds))
                    break;
                m.Open &= ~pairEnds;
                m.Close &= ~pairEnds;
            }
            TPascalGuess g;
            if (!GuessPascalSpans<Chunk>(m, spread(inString), spread(inBrace), spread(inParen), g))
                break;
            // A "(" that ended the chunk before outside comments and strings
            // is code unless a "*" follows, as one that ends this chunk may
            // be.
            lineCode |= (paren0 & ~(inString | inBrace | inParen)) >> 63 & ~m.ParenOpen & 1;
            // The lines as TallyLines counts them, without a branch: the
            // current line's bits from the chunk before stand in for bit 0,
            // which ends that line if it is a line feed, and of two masks
            // apart but for bit 0, the one with the higher top bit is the
            // greater: the last line's bits are above the last line feed
            // where the line holds any.
            const uint64_t lf = m.Lf;
            const uint64_t commentBytes = g.Brace | g.Paren;
            const uint64_t code =
                ~(lf | MatchesEither(chunk, ' ', '\t') | (paren & Top) | commentBytes) | lineCode;
            const uint64_t commented = (commentBytes & ~lf) | lineCommented;
            const uint64_t codeLf = LinesHolding(lf, code);
            const uint64_t commentLf = LinesHolding(lf, commented) | (commentBytes & lf);
            executable += std::popcount(codeLf);
            comment += std::popcount(commentLf & ~codeLf);
            lineCode = uint64_t{code > lf} | ((paren & g.InString) >> 63);
            // A line feed inside a comment starts the next line inside it.
            lineCommented = (commentBytes | lineCommented) > (lf & ~commentBytes);
            const int startBrace = int{(lf & g.Brace) > (lf & ~g.Brace)};
            const int startParen = int{(lf & g.Paren) > (lf & ~g.Paren)};
            lineStart = lf != 0 ? static_cast<Scan>(startBrace | startParen << 1) : lineStart;
            lastLfChunk = lf != 0 ? p : lastLfChunk;
            lastLf = lf != 0 ? lf : lastLf;
            inString = g.InString;
            inBrace = g.InBrace;
            inParen = g.InParen;
            paren0 = paren;
            star0 = star;
            high0 = high;
            parenOpen0 = m.ParenOpen & ~g.InString;
        }
        c.State = static_cast<Scan>(inBrace >> 63 | (inParen >> 63) << 1 | (inString >> 63) * 3);
        c.LastParen = (paren0 >> 63) != 0;
        c.LastStar = (star0 >> 63) != 0;
        c.LastHigh = (high0 >> 63) != 0;
        c.OpenStarLast = (parenOpen0 >> 63) != 0;
        c.PendingParen = ((paren0 & ~(inString | inBrace | inParen)) >> 63) != 0;
        c.LineCode = lineCode != 0;
        c.LineCommented = lineCommented != 0;
        c.LineStart = lineStart;
        c.Executable += executable;
        c.Comment += comment;
        if (lastLfChunk != nullptr) lineBegin_ = lastLfChunk + (64 - std::countl_zero(lastLf));
        // The line goes on unless the last chunk counted ends with a line
        // feed.
        if (p != first) c.LineHasBytes = lastLfChunk != p - 64 || (lastLf >> 63) == 0;
        return p;
    }

    // Counts the n (1 to 64) bytes at p, loaded in chunk, valid of them.
    KVO_HOT void CountBytes(TCarry& c, const Chunk& chunk, uint64_t valid, uint64_t cr,
                            const char* p, std::size_t n) {
        uint64_t star = 0, paren = 0;
        TMasks m = MarksOf(chunk, valid, c.LastParen, c.LastStar, c.OpenStarLast, star, paren);
        m.Cr = cr;
        m.Code = m.Valid & ~(m.Lf | m.Cr | Matches(chunk, ' ', '\t'));
        const uint64_t high = HighBytes(chunk) & m.Valid;

        const int last = static_cast<int>(n) - 1;
        const uint64_t lastBit = uint64_t{1} << last;
        // A "(" that ends the chunk is code unless a "*" follows: the next
        // chunk tells.
        const bool parenLast = (paren & lastBit) != 0;
        m.Code &= ~(paren & lastBit);
        c.LineCode = c.LineCode | (c.PendingParen & ((m.ParenOpen & 1) == 0));

        // A byte after a carriage return that is not a line feed (text mode
        // joins the two), and a brace that may end a Shift_JIS pair.
        const uint64_t crSuspect = (m.Cr << 1 | uint64_t{c.LastCr}) & m.Valid & ~m.Lf;
        uint64_t braceSuspect = (m.Open | m.Close) & (high << 1 | uint64_t{c.LastHigh});
        c.LastCr = (m.Cr & lastBit) != 0;
        const bool highBefore = c.LastHigh;
        c.LastHigh = (high & lastBit) != 0;

        TSpans s;
        if (braceSuspect != 0) [[unlikely]]
            JudgeShiftJisBraces(m, crSuspect, braceSuspect, high, highBefore, c.LineSuspect, p,
                                lastBit);
        if ((crSuspect | braceSuspect) == 0 && !c.LineSuspect) [[likely]] {
            // Most chunks hold marks that do not meet in odd ways: guessed at
            // once, stepped through only where the guess fails.
            if (GuessPascalSpans<Chunk>(m, c.State, lastBit, s)) [[likely]] {
                s.Brace &= m.Valid;
                s.Paren &= m.Valid;
                TallyChunk(c, m, s);
            } else {
                s = Steps(m, m.Valid, c.State, lastBit);
                TallyLines(c, m, s, m.Valid);
            }
        } else {
            line_ = c;
            s = SuspectChunk(m, crSuspect | braceSuspect, p, lastBit);
            c = line_;
        }
        const uint64_t suspect = crSuspect | braceSuspect;
        c.State = s.End;
        c.OpenStarLast = s.OpenStarLast;
        c.LastParen = parenLast;
        c.LastStar = (star & lastBit) != 0;
        c.PendingParen = parenLast & (s.End == Scan::Outside);
        c.LineCode = c.LineCode | (parenLast & (s.End == Scan::InString));

        if (m.Lf != 0) {
            const uint64_t throughLf = BitsThrough(m.Lf);
            lineBegin_ = p + (64 - std::countl_zero(m.Lf));
            c.LineSuspect = (suspect & ~throughLf) != 0;
            c.LineHasBytes = (m.Valid & ~m.Cr & ~throughLf) != 0;
        } else {
            c.LineSuspect = c.LineSuspect || suspect != 0;
            c.LineHasBytes = c.LineHasBytes || (m.Valid & ~m.Cr) != 0;
        }
    }

    // The bits of the line that holds bit (no line feed) among the chunk's.
    static uint64_t LineOf(uint64_t lf, uint64_t bit) {
        const uint64_t before = lf & (bit - 1);
        const uint64_t after = lf & ~(bit - 1);
        const uint64_t from = before != 0 ? ~BitsThrough(before) : ~uint64_t{0};
        return from & (after != 0 ? BitsThrough(after & (~after + 1)) : ~uint64_t{0});
    }

    // Braces behind bytes that may lead a Shift_JIS pair are judged from the
    // masks where the line cannot be UTF-8 and so is read as CP932: a brace
    // right after an odd run of bytes that may lead a pair ends the pair and
    // is none. The line cannot be UTF-8 where it holds a byte that continues
    // a character right after one that does not, or one that starts a
    // character of several bytes right before one that does not belong to
    // it; a line with such a byte in the chunk is judged here, the others
    // from their bytes. The braces that end pairs leave m; braceSuspect keeps
    // those left to judge.
    [[gnu::noinline]] static void JudgeShiftJisBraces(TMasks& m, uint64_t crSuspect,
                                                      uint64_t& braceSuspect, uint64_t high,
                                                      bool highBefore, bool lineSuspect,
                                                      const char* p, uint64_t lastBit) {
        // Of each byte of 0x80 or above: bit 0 whether it may lead a Shift_JIS
        // pair, bit 1 whether it starts a UTF-8 character of several bytes;
        // looked up, as the bytes come in no order a branch could guess.
        static const auto Kinds = [] {
            std::array<uint8_t, 128> kinds{};
            for (unsigned u = 0x80; u < 0x100; ++u)
                kinds[u - 0x80] = static_cast<uint8_t>(
                    int{IsSjisLead(static_cast<unsigned char>(u))} | int{u >= 0xC0} << 1);
            return kinds;
        }();
        auto kindOf = [&](int i) -> unsigned {
            return Kinds[static_cast<unsigned char>(p[i]) - 0x80];
        };
        // Mostly the run of high bytes right before each brace in doubt
        // settles it: an odd number of bytes that may lead a pair ends the
        // run, and the run starts with a byte that continues a character, or
        // ends with one that starts one.
        uint64_t notUtf8 = 0, pairEnds = 0, unsure = 0;
        bool settled = true;
        for (uint64_t rest = braceSuspect; rest != 0 && settled; rest &= rest - 1) {
            const int brace = std::countr_zero(rest);
            int first = brace - 1;
            int leads = 0;
            bool counting = true;
            for (; first >= 0 && (high >> first & 1) != 0; --first) {
                counting = counting && (kindOf(first) & 1) != 0;
                leads += int{counting};
            }
            const bool evidence = first >= -1 && brace > 0 &&
                                  ((kindOf(first + 1) & 2) == 0 || (kindOf(brace - 1) & 2) != 0);
            settled = (first >= 0 || !highBefore) && evidence;
            notUtf8 |= uint64_t{evidence} << brace;
            pairEnds |= uint64_t(leads & 1) << brace;
        }
        const uint64_t braces = m.Open | m.Close;
        if (!settled) {
            // Every high byte of the chunk looked at.
            uint64_t lead = 0, starts = 0;
            for (uint64_t rest = high; rest != 0; rest &= rest - 1) {
                const int i = std::countr_zero(rest);
                lead |= uint64_t{kindOf(i) & 1u} << i;
                starts |= uint64_t{kindOf(i) >> 1} << i;
            }
            notUtf8 = (high & ~starts & ~(high << 1 | uint64_t{highBefore})) |
                      (starts & ~(high >> 1) & m.Valid & ~lastBit);
            pairEnds = braces & AfterOddRuns(lead);
            // The run from the chunk's first byte (if any) may go on from the
            // chunk before: the byte after it is in doubt.
            unsure = highBefore ? braces & (lead + 1) & ~lead : uint64_t{0};
        }
        for (uint64_t rest = braceSuspect; rest != 0;) {
            const uint64_t line = LineOf(m.Lf, rest & (~rest + 1)) & m.Valid;
            rest &= ~line;
            // A line from the chunk before whose start is in doubt already.
            const bool continued = (line & 1) != 0;
            if ((crSuspect & line) != 0 || (continued && lineSuspect) || (notUtf8 & line) == 0 ||
                (unsure & line) != 0)
                continue;
            m.Open &= ~(pairEnds & line);
            m.Close &= ~(pairEnds & line);
            braceSuspect &= ~line;
        }
    }

    // A chunk with lines the masks cannot judge (line_ holds the carry): the
    // lines up to the first such line are counted from the masks, that line
    // from its bytes, and the rest of the chunk again from the state it
    // leaves.
    [[gnu::noinline]] TSpans SuspectChunk(const TMasks& m, uint64_t suspect, const char* p,
                                          uint64_t lastBit) {
        TCarry& c = line_;
        const uint64_t lf = m.Lf;
        uint64_t suspectLf = LinesHolding(lf, suspect);
        if (c.LineSuspect) suspectLf |= lf & (~lf + 1);
        uint64_t region = m.Valid;
        for (;;) {
            const TSpans s = Steps(m, region, c.State, lastBit);
            const uint64_t rest = suspectLf & region;
            if (rest == 0) {
                TallyLines(c, m, s, region);
                return s;
            }
            const uint64_t bit = rest & (~rest + 1);
            // The lines before it, and where it starts.
            TallyLines(c, m, s, region & (bit - 1));
            const uint64_t earlierLf = lf & (bit - 1);
            const char* const lineFeed = p + std::countr_zero(bit);
            const std::string_view prefix =
                lineBegin_ == blockBegin_ ? carry_.Bytes() : std::string_view();
            const TLineEnd end =
                earlierLf != 0
                    ? Reclassify({},
                                 std::string_view(p + (64 - std::countl_zero(earlierLf)), lineFeed),
                                 c.LineStart)
                    : Reclassify(prefix, std::string_view(lineBegin_, lineFeed), c.LineStart);
            (end.Class == LineClass::Executable ? c.Executable : c.Comment) +=
                end.Class != LineClass::None;
            c.State = c.LineStart = ScanOf(end.Next.State);
            c.LineCode = false;
            c.LineCommented = c.State != Scan::Outside;
            region = m.Valid & Above(bit);
        }
    }

    // A line (its bytes from earlier blocks, then those here) classified
    // from its bytes from its start; carriage returns are dropped.
    TLineEnd Reclassify(std::string_view prefix, std::string_view here, Scan start) {
        const TLineStart lineStart{StartOf(start), {}};
        if (TKeptLine::TooLong(prefix, here))
            return TKeptLine::ClassifiedLong(options_, lineStart, prefix, here);
        return TPascalClassifier::ClassifyOne(options_, carry_.Joined(prefix, here), lineStart);
    }

    // Tallies the long line ended by a line feed (or the text's end); the
    // next line starts afresh, no byte before it remembered.
    void EndLongLine(TLineEnd end) {
        counts_.Add(end.Class);
        line_ = TCarry{};
        line_.State = line_.LineStart = ScanOf(end.Next.State);
        line_.LineCommented = line_.State != Scan::Outside;
    }

    TCountOptions options_;
    TCarry line_;
    TLineCounts counts_;
    TKeptLine carry_; // the current line's bytes from earlier blocks, or its long line
    const char* blockBegin_ = nullptr; // the block being counted
    const char* lineBegin_ = nullptr;  // where the current line starts in this block
    bool ended_ = false;
    std::size_t exactChunks_ = 0;
};
