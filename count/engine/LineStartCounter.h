#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/LineCounts.h"
#include "count/engine/ByteScan.h"
#include "count/engine/ChunkMatches.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LinePrefix.h"
#include "text/TextMode.h"

// What the counter tells its rules of one chunk: bit i of each mask is byte i.
struct TLineBits {
    uint64_t Valid; // the bytes of the text (up to a Ctrl-Z)
    uint64_t Lf;    // line feeds
    uint64_t Cr;    // carriage returns, which a text-mode read drops
};

// What the rules find in one chunk: one bit per line they decided, at the byte
// that decided it, and among the executable lines the bytes where a word
// decides (a directive, "REM").
struct TLineClasses {
    uint64_t Executable = 0, Comment = 0, Other = 0;
    uint64_t Words = 0;
};

// Of the bits of x, the first at or after each bit of starts, and the first
// at or after bit 0 when open (a run goes on from the chunk before, and no
// start is at bit 0 then); open becomes whether the last run found none and
// goes on into the next chunk. For runs that each begin at a start and hold a
// bit of x before the next start, the borrow of subtracting a start runs up
// to that first bit and clears it, and out of the top where the last run has
// none. x 01101000, starts 00100001: x - starts = 01000111, and
// x & ~(x - starts) = 00101000, bits 3 (after start 0) and 5 (start 5 itself).
KVO_HOT inline uint64_t FirstAtOrAfter(uint64_t x, uint64_t starts, bool& open) {
    const uint64_t from = starts | uint64_t{open};
    open = x < from;
    return x & ~(x - from);
}

// Counts a text, fed in blocks of any size, in a language whose lines are
// each judged by their first bytes that matter (assembly, BASIC), 64 bytes at
// a time:
//  1. the rules find with masks, for all lines of a chunk at once, the byte
//     that decides each line and what it decides, keeping between chunks
//     only how far the current line has got (Rules::TState);
//  2. where a word decides, its first bytes are read where it stands, from
//     the next block too when it goes on there (TLinePrefix);
//  3. a line no byte decided counts nothing.
// Carriage returns belong to no byte class and Ctrl-Z ends the text, as text
// mode reads it (text/TextMode.h); chunks without either, nearly all, take
// the short way. Nothing of a line is kept but the rules' state and the
// word's few bytes, so memory stays bounded whatever the length of the lines.
//
// Rules give TState, WithOptions(loop), which calls loop with the options as
// constants, Classify(chunk, bits, state, options) -> TLineClasses, Words() (a
// TWordSet), WordClass, the class of a line whose word is one of them
// (Comment or Other; any other word is code), and CommonWords, whether words
// are found in many chunks; Chunk is the kind of chunk scanned
// (count/ByteScan.h).
template <class Rules, class Chunk = TChunk> class TLineStartCounter {
public:
    explicit TLineStartCounter(const TCountOptions& options) : rules_(options) {}

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    KVO_HOT bool Feed(std::string_view block) {
        return rules_.WithOptions([&](auto options) { return FeedWith(block, options); });
    }

    // The counts of the whole text.
    TLineCounts Finish() {
        if (word_.Pending()) {
            word_.End();
            TallyWord();
        }
        return counts_;
    }

    // The counts of the lines decided so far.
    TLineCounts CountsSoFar() const { return counts_; }

private:
    template <class Options> KVO_HOT bool FeedWith(std::string_view block, Options options) {
        if (ended_) return false;
        const char* p = block.data();
        const char* const end = p + block.size();
        if (word_.Pending() && word_.Gather(p, end)) TallyWord();
        // Local copies keep the state and the counts in registers for the loop.
        typename Rules::TState state = state_;
        TTally tally{};
        TWordChunks places;
        places.Size = 0;
        while (p < end && !ended_) {
            const char* const stop = end - p > StretchBytes ? p + StretchBytes : end;
            for (; stop - p >= 64; p += 64) {
                const Chunk chunk = Chunk::Load(p);
                if (AnyOf(chunk, '\r', CtrlZ)) [[unlikely]] {
                    if (!Uncommon(chunk, 64, p, end, state, tally, places, options)) break;
                } else {
                    const TLineBits bits{~uint64_t{0}, Matches(chunk, '\n'), 0};
                    const TLineClasses found = rules_.Classify(chunk, bits, state, options);
                    Tally(found, tally);
                    if constexpr (Rules::CommonWords) {
                        places.Add(p, found.Words);
                    } else if (found.Words != 0) [[unlikely]] {
                        TallyWords(found.Words, p, end, tally);
                    }
                }
            }
            if (!ended_ && p < stop) {
                const auto n = static_cast<int>(stop - p);
                Uncommon(LoadChunk<Chunk>(p, static_cast<std::size_t>(n)), n, p, end, state, tally,
                         places, options);
                p = stop;
            }
            Match(places, end, tally);
        }
        state_ = state;
        counts_ +=
            TLineCounts{tally[0] - tally[Matched], tally[1] + (WordTally == 1 ? tally[Matched] : 0),
                        tally[2] + (WordTally == 2 ? tally[Matched] : 0)};
        return !ended_;
    }

    // Executable, comment and other lines, the lines of words among the
    // executable ones, and the words matched among these, which are
    // Rules::WordClass instead.
    using TTally = int64_t[4];
    static constexpr int Matched = 3;

    // The words of a chunk without carriage returns or Ctrl-Z that begin
    // before its last seven bytes: the chunk holds their eight bytes.
    static constexpr uint64_t ReadAtOnce = (uint64_t{1} << 57) - 1;

    // Where the tallies keep the lines of Rules::WordClass.
    static constexpr int WordTally = Rules::WordClass == LineClass::Comment ? 1 : 2;

    // The chunks of a stretch of a block that hold words, matched after the
    // stretch where words are common: the scan of the chunks goes on without
    // a branch on them.
    static constexpr std::ptrdiff_t StretchBytes = 4096;
    struct TWordChunks {
        struct TChunkWords {
            const char* At;
            uint64_t Words;
        };
        TChunkWords Chunks[StretchBytes / 64 + 1]; // and one written at once
        std::size_t Size;

        // Adds the chunk at p with words: written whether there are words or
        // not, and kept when there are.
        KVO_HOT void Add(const char* p, uint64_t words) {
            Chunks[Size] = {p, words};
            Size += words != 0;
        }
    };

    // Matches the words of the chunks in places (in a block that ends at end)
    // and empties it: those that the chunk holds with their eight bytes at
    // once, the others where the block holds them.
    KVO_HOT void Match(TWordChunks& places, const char* end, TTally& tally) {
        for (std::size_t k = 0; k < places.Size; ++k) {
            const char* const p = places.Chunks[k].At;
            const uint64_t words = places.Chunks[k].Words;
            for (uint64_t w = words & ReadAtOnce; w != 0; w &= w - 1) {
                uint64_t bytes;
                std::memcpy(&bytes, p + std::countr_zero(w), 8);
                if constexpr (std::endian::native == std::endian::big)
                    bytes = __builtin_bswap64(bytes);
                tally[Matched] += rules_.Words().BeginsOne(bytes);
            }
            if ((words & ~ReadAtOnce) != 0) [[unlikely]]
                TallyWords(words & ~ReadAtOnce, p, end, tally);
        }
        places.Size = 0;
    }

    // A chunk of n bytes at p with a carriage return or a Ctrl-Z, or the
    // block's last short one; false once a Ctrl-Z has ended the text.
    template <class Options>
    KVO_HOT bool Uncommon(const Chunk& chunk, int n, const char* p, const char* end,
                          typename Rules::TState& state, TTally& tally, TWordChunks& places,
                          Options options) {
        const TTextModeChunk kept = TextModeChunk(chunk, n);
        const TLineBits bits{kept.Valid, Matches(chunk, '\n') & kept.Valid, kept.Cr};
        const TLineClasses found = rules_.Classify(chunk, bits, state, options);
        Tally(found, tally);
        if (found.Words != 0) {
            // In their order, as the last may wait for the next block.
            Match(places, end, tally);
            TallyWords(found.Words, p, end, tally);
        }
        ended_ = kept.Ended;
        return !ended_;
    }

    // Adds the lines the rules decided, those of words as executable until
    // their words are matched.
    KVO_HOT static void Tally(const TLineClasses& found, TTally& tally) {
        tally[0] += std::popcount(found.Executable);
        tally[1] += std::popcount(found.Comment);
        tally[2] += std::popcount(found.Other);
    }

    // Matches the words of the chunk at p at once where the block holds them,
    // else gathers them.
    KVO_HOT void TallyWords(uint64_t words, const char* p, const char* end, TTally& tally) {
        for (; words != 0; words &= words - 1) {
            const char* const q = p + std::countr_zero(words);
            uint64_t bytes = 0;
            if (TLinePrefix::Quick(q, end, rules_.Words().Span(), bytes)) {
                tally[Matched] += rules_.Words().BeginsOne(bytes);
            } else {
                --tally[0]; // counted when whole
                if (word_.Start(q, end)) TallyWord();
            }
        }
    }

    KVO_HOT LineClass WordClass(uint64_t bytes) const {
        return rules_.Words().BeginsOne(bytes) ? Rules::WordClass : LineClass::Executable;
    }

    KVO_HOT void TallyWord() { counts_.Add(WordClass(word_.Bytes())); }

    const Rules rules_;
    typename Rules::TState state_;
    TLineCounts counts_;
    TLinePrefix word_;
    bool ended_ = false;
};
