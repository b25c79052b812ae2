#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "count/engine/ByteScan.h"
#include "count/engine/LineSummary.h"
#include "text/TextMode.h"

// Cuts text, fed in blocks of any size, into lines the way a text-mode read
// sees them (text/TextMode.h): a line feed ends a line, and a last line
// without one is still a line (a final line feed adds no empty line).
// Complete lines inside a block are handed out in place; only a line that
// spans blocks or holds a stray carriage return is copied. A sink that can
// tell a short form of a line's start, one that classifies like it whatever
// follows (ShortFormOf), keeps a line that spans blocks from growing beyond a
// few kilobytes; without one, memory is bounded by the longest line. Each
// line comes with its summary.
class TLineSplitter {
public:
    // Hands every line completed by block to sink(std::string_view,
    // TLineSummary). Returns false once Ctrl-Z has ended the text; later
    // blocks are ignored.
    // Chunk is the kind of chunk the block is scanned in (count/engine/ByteScan.h).
    template <class Chunk = TChunk, class Sink>
    KVO_HOT bool Feed(std::string_view block, Sink&& sink) {
        if (ended_) return false;
        const char* const begin = block.data();
        const char* lineStart = begin;
        int crs = 0;          // carriage returns in the current line, this block
        uint64_t content = 0; // the current line's non-blank bytes so far, this chunk
        for (std::size_t at = 0; at < block.size(); at += 64) {
            const char* chunk = begin + at;
            const std::size_t n = std::min<std::size_t>(64, block.size() - at);
            const Chunk bytes = LoadChunk<Chunk>(chunk, n);
            const TTextModeChunk kept = TextModeChunk(bytes, static_cast<int>(n));
            const int chunkEnd = kept.Size;
            const uint64_t valid = kept.Valid;
            const uint64_t cr = kept.Cr;
            ended_ = kept.Ended;
            const uint64_t lfs = Matches(bytes, '\n') & valid;
            const uint64_t chunkContent = ~Matches(bytes, ' ', '\t') & ~lfs & ~cr & valid;
            uint64_t rest = valid; // bits of the chunk from the current line's start on
            for (uint64_t lf = lfs; lf != 0; lf &= lf - 1) {
                const int i = std::countr_zero(lf);
                const uint64_t range = rest & ((uint64_t{1} << i) - 1);
                const TLineSummary summary{(content | (chunkContent & range)) != 0};
                if (cr != 0) crs += std::popcount(cr & range);
                EmitLine(lineStart, chunk + i, crs, summary, sink);
                lineStart = chunk + i + 1;
                crs = 0;
                content = 0;
                rest = (~uint64_t{1} << i) & valid;
            }
            content |= chunkContent & rest;
            if (cr != 0) crs += std::popcount(cr & rest);
            if (ended_) {
                AppendWithoutCr(pending_,
                                std::string_view(lineStart, chunk + chunkEnd - lineStart));
                return false;
            }
        }
        AppendWithoutCr(pending_, std::string_view(lineStart, begin + block.size() - lineStart));
        if constexpr (requires { sink.ShortFormOf(std::string_view(pending_)); }) {
            if (pending_.size() > ShortenAt) pending_ = sink.ShortFormOf(pending_);
        }
        return true;
    }

    // Hands out the last line when the text did not end with a line feed.
    template <class Sink> void Finish(Sink&& sink) {
        if (!pending_.empty()) sink(std::string_view(pending_), SummaryOf(pending_));
        pending_.clear();
    }

private:
    // How long a line that spans blocks grows before it is shortened.
    static constexpr std::size_t ShortenAt = 4096;

    template <class Sink>
    void EmitLine(const char* b, const char* e, int crs, TLineSummary summary, Sink& sink) {
        if (pending_.empty() && crs == 0) {
            sink(std::string_view(b, e - b), summary);
        } else if (pending_.empty() && crs == 1 && e[-1] == '\r') {
            sink(std::string_view(b, e - 1 - b), summary); // the usual CR LF
        } else {
            AppendWithoutCr(pending_, std::string_view(b, e - b));
            sink(std::string_view(pending_), SummaryOf(pending_));
            pending_.clear();
        }
    }

    std::string pending_;
    bool ended_ = false;
};
