#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "base/LineCounts.h"
#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LinePrefix.h"
#include "text/TextMode.h"

// What the counter tells its rules of one chunk: bit i of each mask is byte i.
struct TLineBits {
    uint64_t Valid; // the bytes of the text (up to a Ctrl-Z)
    uint64_t Lf;    // line feeds
    uint64_t Cr;    // carriage returns, which a text-mode read drops
    uint64_t Blank; // spaces and tabs
};

// What the rules find in one chunk: one bit per line they decided, at the byte
// that decided it, and the bytes where a word decides (a directive, "REM").
struct TLineClasses {
    uint64_t Executable = 0, Comment = 0, Other = 0;
    uint64_t Words = 0;
};

// Counts a text, fed in blocks of any size, in a language whose lines are
// each judged by their first bytes that matter (assembly, BASIC), 64 bytes at
// a time:
//  1. the rules find with masks, for all lines of a chunk at once, the byte
//     that decides each line and what it decides, keeping between chunks
//     only how far the current line has got;
//  2. where a word decides, its first bytes are read where it stands, from
//     the next block too when it goes on there (TLinePrefix);
//  3. a line no byte decided counts nothing.
// Carriage returns belong to no byte class and Ctrl-Z ends the text, as text
// mode reads it (text/TextMode.h). Nothing of a line is kept but the rules'
// state and the word's few bytes, so memory stays bounded whatever the length
// of the lines.
//
// Rules give Classify(chunk, bits) -> TLineClasses, Words() (a TWordSet) and
// WordClass, the class of a line whose word is one of them (Comment or
// Other; any other word is code); Chunk is the kind of chunk scanned
// (count/ByteScan.h).
template <class Rules, class Chunk = TChunk> class TLineStartCounter {
public:
    explicit TLineStartCounter(const TCountOptions& options) : rules_(options) {}

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    KVO_HOT bool Feed(std::string_view block) {
        if (ended_) return false;
        const char* const begin = block.data();
        const char* const end = begin + block.size();
        if (word_.Pending() && word_.Gather(begin, end)) TallyWord(rules_);
        // Local copies keep the state and the counts in registers for the loop.
        Rules rules = rules_;
        int64_t tally[3] = {};
        std::size_t at = 0;
        for (; at < block.size(); at += 64) {
            const std::size_t n = std::min<std::size_t>(64, block.size() - at);
            const char* const p = begin + at;
            const Chunk chunk = LoadChunk<Chunk>(p, n);
            const TTextModeChunk kept = TextModeChunk(chunk, static_cast<int>(n));
            const TLineBits bits{kept.Valid, Matches(chunk, '\n') & kept.Valid, kept.Cr,
                                 Matches(chunk, ' ', '\t') & kept.Valid};
            const TLineClasses found = rules.Classify(chunk, bits);
            tally[0] += std::popcount(found.Executable);
            tally[1] += std::popcount(found.Comment);
            tally[2] += std::popcount(found.Other);
            // The rules find a word in many chunks, at random: the first is
            // read and matched whether there is one or not, and only added
            // when there is.
            uint64_t words = found.Words;
            uint64_t bytes = 0;
            const bool quick =
                TLinePrefix::Quick(p + std::countr_zero(words | uint64_t{1} << 63), end, bytes);
            if (words != 0 && !quick) [[unlikely]] {
                if (word_.Start(p + std::countr_zero(words), end)) TallyWord(rules);
            } else {
                const bool match = rules.Words().BeginsOne(bytes);
                tally[0] += words != 0 && !match;
                tally[WordTally] += words != 0 && match;
            }
            for (words &= words - 1; words != 0; words &= words - 1) {
                const char* const q = p + std::countr_zero(words);
                if (TLinePrefix::Quick(q, end, bytes)) {
                    counts_.Add(WordClass(rules, bytes));
                } else if (word_.Start(q, end)) {
                    TallyWord(rules);
                }
            }
            if (kept.Ended) {
                ended_ = true;
                break;
            }
        }
        rules_ = rules;
        counts_ += TLineCounts{tally[0], tally[1], tally[2]};
        return !ended_;
    }

    // The counts of the whole text.
    TLineCounts Finish() {
        if (word_.Pending()) {
            word_.End();
            TallyWord(rules_);
        }
        return counts_;
    }

    // The counts of the lines decided so far.
    TLineCounts CountsSoFar() const { return counts_; }

private:
    // Where the tallies of Feed keep the lines of Rules::WordClass.
    static constexpr int WordTally = Rules::WordClass == LineClass::Comment ? 1 : 2;

    KVO_HOT static LineClass WordClass(const Rules& rules, uint64_t bytes) {
        return rules.Words().BeginsOne(bytes) ? Rules::WordClass : LineClass::Executable;
    }

    KVO_HOT void TallyWord(const Rules& rules) { counts_.Add(WordClass(rules, word_.Bytes())); }

    Rules rules_;
    TLineCounts counts_;
    TLinePrefix word_;
    bool ended_ = false;
};

// The bits above the highest of bits; all of them when there is none.
KVO_HOT inline uint64_t BitsAbove(uint64_t bits) {
    return bits == 0 ? ~uint64_t{0} : ~(~uint64_t{0} >> std::countl_zero(bits));
}
