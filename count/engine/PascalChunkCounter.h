#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LineCounts.h"
#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "count/engine/LongLine.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/PascalScan.h"
#include "text/TextMode.h"

// Counts a Pascal text, fed in blocks of any size, by the rules of
// PascalScan.h, 64 bytes at a time:
//  1. the bytes inside comments, delimiters included, form a mask found by
//     stepping from mark to mark: in code the next "{", "(*" or "'", in a
//     comment its closing mark, in a string the next "'" or line feed; the
//     marks are few, so the steps are few;
//  2. code is every byte but blanks outside comments (strings are code), and
//     a line is code when it holds a byte of code, comment when it holds a
//     byte of a comment or starts inside one: both read off the masks at
//     once, for all the chunk's lines;
//  3. a line the masks cannot judge alone (a carriage return not followed by
//     a line feed, which text mode drops and so joins the bytes around it,
//     or a brace right behind a byte that may lead a Shift_JIS pair) is
//     classified from its bytes by the per-line classifier instead.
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
        : options_(options), scan_(ScanOf(start.State)), lineStart_(scan_),
          lineCommented_(scan_ != Scan::Outside) {}

    // The most of one line kept to classify it from its bytes.
    static constexpr std::size_t CarryLimit = 64 * 1024;

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    KVO_HOT bool Feed(std::string_view block) {
        if (ended_) return false;
        if (longLine_) {
            const char* const stop =
                FindEither(block.data(), block.data() + block.size(), '\n', CtrlZ);
            const std::size_t n = static_cast<std::size_t>(stop - block.data());
            longLine_->Feed(block.substr(0, n));
            if (n == block.size()) return true;
            if (*stop == CtrlZ) {
                ended_ = true;
                return false;
            }
            EndLongLine();
            block.remove_prefix(n + 1);
        }
        const char* const begin = block.data();
        const std::size_t size = block.size();
        lineBegin_ = begin;
        std::size_t end = size;
        for (std::size_t at = 0; at < size; at += 64) {
            const std::size_t n = CountChunk(begin + at, std::min<std::size_t>(64, size - at));
            if (ended_) {
                end = at + n;
                break;
            }
        }
        KeepLine(std::string_view(lineBegin_, static_cast<std::size_t>(begin + end - lineBegin_)));
        return !ended_;
    }

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish() {
        if (longLine_) {
            if (!longLine_->Empty()) EndLongLine();
            longLine_.reset();
        } else if (lineHasBytes_) {
            if (lineSuspect_) {
                const TLineEnd end = Reclassify(carry_, {}, lineStart_);
                counts_.Add(end.Class);
            } else {
                counts_.Add(ClassOfLine(lineCode_ || pendingParen_, lineCommented_));
            }
            lineHasBytes_ = false;
        }
        carry_.clear();
        return counts_;
    }

    // The counts of the lines completed by the blocks fed so far.
    TLineCounts CountsSoFar() const { return counts_; }

    // Where the next line starts (once the text fed ends with a line feed).
    TLineStart EndState() const { return {StartOf(lineStart_), {}}; }

    // Whether other, fed the same bytes from another start, will count every
    // line from here on as this one does: all else the two know comes from
    // the bytes alone.
    bool SameFutureAs(const TPascalChunkCounter& other) const {
        return scan_ == other.scan_ && lineStart_ == other.lineStart_ &&
               lineCode_ == other.lineCode_ && lineCommented_ == other.lineCommented_ &&
               lineSuspect_ == other.lineSuspect_ && pendingParen_ == other.pendingParen_ &&
               openStarLast_ == other.openStarLast_ &&
               longLine_.has_value() == other.longLine_.has_value();
    }

private:
    enum class Scan : uint8_t { Outside, InBrace, InParen, InString };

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
    struct TMasks {
        uint64_t Valid, Lf, Cr, Open, Close, Quote, ParenOpen, ParenClose, Code;
    };

    // The bytes inside comments from where the steps start, and the state
    // after the chunk.
    struct TSpans {
        uint64_t Brace = 0, Paren = 0;
        Scan End;
        bool OpenStarLast = false; // the chunk's last byte is the "*" that opened a "(*"
    };

    // All bits above the one bit: 00000100 gives 11111000.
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

    // Steps through the marks from the bits of keep on, in state scan: the
    // bytes of comments from there on and the state after the chunk.
    KVO_HOT static TSpans Steps(const TMasks& m, uint64_t keep, Scan scan, uint64_t lastBit) {
        TSpans s;
        const uint64_t outside = m.Open | m.Quote | m.ParenOpen;
        const uint64_t stringEnd = m.Quote | m.Lf;
        uint64_t start = keep & (~keep + 1); // the first byte of the comment being passed
        uint64_t openStar = 0;
        for (;;) {
            if (scan == Scan::Outside) {
                const uint64_t next = outside & keep;
                if (next == 0) break;
                const uint64_t bit = next & (~next + 1);
                if ((m.Open & bit) != 0) {
                    scan = Scan::InBrace;
                    start = bit;
                    keep = Above(bit);
                } else if ((m.Quote & bit) != 0) {
                    scan = Scan::InString;
                    keep = Above(bit);
                } else {
                    // The comment starts at its "(", unless that ended the
                    // chunk before; no "*)" ends it at the byte after its "*".
                    scan = Scan::InParen;
                    start = (bit >> 1) | (bit & 1);
                    openStar = bit;
                    keep = Above(bit << 1);
                }
            } else if (scan == Scan::InString) {
                const uint64_t next = stringEnd & keep;
                if (next == 0) break;
                scan = Scan::Outside;
                keep = Above(next & (~next + 1));
            } else {
                const bool brace = scan == Scan::InBrace;
                const uint64_t next = (brace ? m.Close : m.ParenClose) & keep;
                if (next == 0) break;
                const uint64_t bit = next & (~next + 1);
                // The bytes from start through bit: 00100000 << 1 - 00000100
                // = 00111100; for bit 63 the shift leaves 0, and 0 - start
                // is every bit from start up.
                (brace ? s.Brace : s.Paren) |= (bit << 1) - start;
                scan = Scan::Outside;
                keep = Above(bit);
            }
        }
        if (scan == Scan::InBrace) s.Brace |= (uint64_t{0} - start) & m.Valid;
        if (scan == Scan::InParen) {
            s.Paren |= (uint64_t{0} - start) & m.Valid;
            s.OpenStarLast = openStar == lastBit;
        }
        s.End = scan;
        return s;
    }

    // Tallies the lines ended by the line feeds of region (bits from the
    // first of region on, the current line's first), and keeps what the line
    // after the region's last line feed holds so far.
    KVO_HOT void TallyLines(const TMasks& m, const TSpans& s, uint64_t region) {
        const uint64_t comment = (s.Brace | s.Paren) & region;
        const uint64_t code = m.Code & ~comment & region;
        const uint64_t lf = m.Lf & region;
        if (lf == 0) {
            lineCode_ = lineCode_ || code != 0;
            lineCommented_ = lineCommented_ || comment != 0;
            return;
        }
        const uint64_t first = lf & (~lf + 1);
        // A line feed inside a comment ends a line that starts inside it or
        // holds it.
        const uint64_t commentLf = (LinesHolding(m.Lf, comment & ~m.Lf) & lf) | (comment & lf) |
                                   (first & (uint64_t{0} - lineCommented_));
        const uint64_t codeLf =
            (LinesHolding(m.Lf, code) & lf) | (first & (uint64_t{0} - lineCode_));
        counts_.Executable += std::popcount(codeLf);
        counts_.Comment += std::popcount(commentLf & ~codeLf);
        const uint64_t lastLf = uint64_t{1} << (63 - std::countl_zero(lf));
        const uint64_t tail = Above(lastLf) & region;
        lineCode_ = (code & tail) != 0;
        // A line feed inside a comment starts the next line inside it.
        lineCommented_ = (comment & (tail | lastLf)) != 0;
        lineStart_ = (s.Brace & lastLf) != 0   ? Scan::InBrace
                     : (s.Paren & lastLf) != 0 ? Scan::InParen
                                               : Scan::Outside;
    }

    // Counts the n (1 to 64) bytes at p; returns how many of them belong to
    // the text.
    KVO_HOT std::size_t CountChunk(const char* p, std::size_t n) {
        const Chunk chunk = LoadChunk<Chunk>(p, n);
        const TTextModeChunk kept = TextModeChunk(chunk, static_cast<int>(n));
        if (kept.Ended) {
            n = static_cast<std::size_t>(kept.Size);
            ended_ = true;
            if (n == 0) return 0;
        }
        TMasks m;
        m.Valid = kept.Valid;
        m.Cr = kept.Cr;
        m.Lf = Matches(chunk, '\n') & m.Valid;
        const uint64_t brace = Matches(chunk, '{', '}') & m.Valid;
        m.Open = Matches(chunk, '{') & brace;
        m.Close = brace & ~m.Open;
        m.Quote = Matches(chunk, '\'') & m.Valid;
        const uint64_t star = Matches(chunk, '*') & m.Valid;
        const uint64_t paren = Matches(chunk, '(') & m.Valid;
        m.ParenOpen = star & (paren << 1 | uint64_t{lastParen_});
        m.ParenClose = Matches(chunk, ')') & m.Valid & (star << 1 | uint64_t{lastStar_}) &
                       ~uint64_t{openStarLast_};
        m.Code = m.Valid & ~(m.Lf | m.Cr | Matches(chunk, ' ', '\t'));

        const int last = static_cast<int>(n) - 1;
        const uint64_t lastBit = uint64_t{1} << last;
        // A "(" that ends the chunk is code unless a "*" follows: the next
        // chunk tells.
        const bool parenLast = (paren & lastBit) != 0;
        if (parenLast) m.Code &= ~lastBit;
        if (pendingParen_ && (m.ParenOpen & 1) == 0) lineCode_ = true;

        // A byte after a carriage return that is not a line feed: text mode
        // joins the two.
        uint64_t suspect = (m.Cr << 1 | uint64_t{lastCr_}) & m.Valid & ~m.Lf;
        lastCr_ = (m.Cr & lastBit) != 0;
        if (brace != 0 || lastHigh_) {
            const uint64_t high = HighBytes(chunk) & m.Valid;
            suspect |= brace & (high << 1 | uint64_t{lastHigh_});
            lastHigh_ = (high & lastBit) != 0;
        } else {
            lastHigh_ = static_cast<signed char>(p[last]) < 0;
        }

        TSpans s;
        if (suspect == 0 && !lineSuspect_) [[likely]] {
            s = Steps(m, m.Valid, scan_, lastBit);
            TallyLines(m, s, m.Valid);
        } else {
            s = SuspectChunk(m, suspect, p, lastBit);
        }
        scan_ = s.End;
        openStarLast_ = s.OpenStarLast;
        lastParen_ = parenLast;
        lastStar_ = (star & lastBit) != 0;
        pendingParen_ = parenLast && scan_ == Scan::Outside;
        if (parenLast && scan_ == Scan::InString) lineCode_ = true;

        if (m.Lf != 0) {
            const uint64_t throughLf = BitsThrough(m.Lf);
            lineBegin_ = p + (64 - std::countl_zero(m.Lf));
            carry_.clear();
            lineSuspect_ = (suspect & ~throughLf) != 0;
            lineHasBytes_ = (m.Valid & ~m.Cr & ~throughLf) != 0;
        } else {
            lineSuspect_ = lineSuspect_ || suspect != 0;
            lineHasBytes_ = lineHasBytes_ || (m.Valid & ~m.Cr) != 0;
        }
        return n;
    }

    // A chunk with lines the masks cannot judge: the lines up to the first
    // such line are counted from the masks, that line from its bytes, and the
    // rest of the chunk again from the state it leaves.
    TSpans SuspectChunk(const TMasks& m, uint64_t suspect, const char* p, uint64_t lastBit) {
        const uint64_t lf = m.Lf;
        uint64_t suspectLf = LinesHolding(lf, suspect);
        if (lineSuspect_) suspectLf |= lf & (~lf + 1);
        uint64_t region = m.Valid;
        for (;;) {
            const TSpans s = Steps(m, region, scan_, lastBit);
            const uint64_t rest = suspectLf & region;
            if (rest == 0) {
                TallyLines(m, s, region);
                return s;
            }
            const uint64_t bit = rest & (~rest + 1);
            // The lines before it, and where it starts.
            TallyLines(m, s, region & (bit - 1));
            const uint64_t earlierLf = lf & (bit - 1);
            const char* const lineFeed = p + std::countr_zero(bit);
            const TLineEnd end =
                earlierLf != 0
                    ? Reclassify({},
                                 std::string_view(p + (64 - std::countl_zero(earlierLf)), lineFeed),
                                 lineStart_)
                    : Reclassify(carry_, std::string_view(lineBegin_, lineFeed), lineStart_);
            counts_.Add(end.Class);
            scan_ = lineStart_ = ScanOf(end.Next.State);
            lineCode_ = false;
            lineCommented_ = scan_ != Scan::Outside;
            region = m.Valid & Above(bit);
        }
    }

    // A line (its bytes from earlier blocks, then those here) classified
    // from its bytes from its start; carriage returns are dropped.
    TLineEnd Reclassify(std::string_view prefix, std::string_view here, Scan start) {
        const TLineStart lineStart{StartOf(start), {}};
        if (prefix.size() + here.size() > CarryLimit) {
            TLongLine<TPascalScan> line(options_, lineStart);
            line.Feed(prefix);
            line.Feed(here);
            return line.Finish();
        }
        if (prefix.empty() && here.find('\r') == std::string_view::npos)
            return TPascalClassifier::ClassifyOne(options_, here, lineStart);
        scratch_.clear();
        AppendWithoutCr(scratch_, prefix);
        AppendWithoutCr(scratch_, here);
        return TPascalClassifier::ClassifyOne(options_, scratch_, lineStart);
    }

    // The current line's bytes from this block, kept for classifying it from
    // its bytes; past CarryLimit the line goes to a TLongLine.
    void KeepLine(std::string_view bytes) {
        if (carry_.size() + bytes.size() <= CarryLimit) {
            carry_.append(bytes);
            return;
        }
        longLine_.emplace(options_, EndState());
        longLine_->Feed(carry_);
        longLine_->Feed(bytes);
        carry_.clear();
    }

    // Tallies the long line ended by a line feed (or the text's end); the
    // next line starts afresh, no byte before it remembered.
    void EndLongLine() {
        const TLineEnd end = longLine_->Finish();
        longLine_.reset();
        counts_.Add(end.Class);
        scan_ = lineStart_ = ScanOf(end.Next.State);
        lineCode_ = pendingParen_ = openStarLast_ = false;
        lineCommented_ = scan_ != Scan::Outside;
        lineHasBytes_ = lineSuspect_ = false;
        lastParen_ = lastStar_ = lastCr_ = lastHigh_ = false;
    }

    TCountOptions options_;
    Scan scan_;      // the state after the bytes counted so far
    Scan lineStart_; // the state the current line started in
    TLineCounts counts_;
    std::string carry_;                              // the current line's bytes from earlier blocks
    std::string scratch_;                            // a line being classified from its bytes
    std::optional<TLongLine<TPascalScan>> longLine_; // the current line, past CarryLimit
    const char* lineBegin_ = nullptr;                // where the current line starts in this block
    bool lineCode_ = false;                          // the current line holds code so far
    bool lineCommented_;                             // ... or starts in, opens or holds a comment
    bool lineHasBytes_ = false;                      // the current line holds a byte other than CR
    bool lineSuspect_ = false; // the current line must be classified from its bytes
    bool ended_ = false;
    // What the last byte before the current chunk was.
    bool lastParen_ = false, lastStar_ = false, lastCr_ = false, lastHigh_ = false;
    bool openStarLast_ = false; // ... the "*" that opened a "(*" comment
    bool pendingParen_ = false; // ... a "(" outside comments and strings
};
