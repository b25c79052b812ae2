#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "count/ByteScan.h"
#include "count/LineSummary.h"

// Cuts text, fed in blocks of any size, into lines the way a text-mode read
// sees them: a carriage return is dropped wherever it stands, Ctrl-Z ends the
// text, a line feed ends a line, and a last line without one is still a line
// (a final line feed adds no empty line). Complete lines inside a block are
// handed out in place; only a line that spans blocks or holds a stray
// carriage return is copied, so memory stays bounded by the longest line.
// Each line comes with its summary for the given marks.
class TLineSplitter {
public:
    explicit TLineSplitter(TLineMarks marks = {'\0', '\0'}) : marks_(marks) {}

    // Hands every line completed by block to sink(std::string_view,
    // TLineSummary). Returns false once Ctrl-Z has ended the text; later
    // blocks are ignored.
    template <class Sink> bool Feed(std::string_view block, Sink&& sink) {
        if (ended_) return false;
        const char* const begin = block.data();
        const char* lineStart = begin;
        int crs = 0; // carriage returns in the current line, this block
        // Masks of the current line's bytes so far, this block and chunk.
        uint64_t content = 0, first = 0, second = 0;
        for (std::size_t at = 0; at < block.size(); at += 64) {
            const char* chunk = begin + at;
            int chunkEnd = static_cast<int>(std::min<std::size_t>(64, block.size() - at));
            const TChunkMasks m =
                ScanChunk(chunk, static_cast<std::size_t>(chunkEnd), marks_.First, marks_.Second);
            if (m.CtrlZ != 0) {
                chunkEnd = std::countr_zero(m.CtrlZ);
                ended_ = true;
            }
            const uint64_t valid = chunkEnd == 64 ? ~uint64_t{0} : (uint64_t{1} << chunkEnd) - 1;
            const uint64_t chunkContent = ~m.Blank & ~m.Lf & ~m.Cr & valid;
            uint64_t rest = valid; // bits of the chunk from the current line's start on
            for (uint64_t lf = m.Lf & valid; lf != 0; lf &= lf - 1) {
                const int i = std::countr_zero(lf);
                const uint64_t range = rest & ((uint64_t{1} << i) - 1);
                const TLineSummary summary{((content | (chunkContent & range)) != 0),
                                           ((first | (m.First & range)) != 0),
                                           ((second | (m.Second & range)) != 0)};
                if (m.Cr != 0) crs += std::popcount(m.Cr & range);
                EmitLine(lineStart, chunk + i, crs, summary, sink);
                lineStart = chunk + i + 1;
                crs = 0;
                content = first = second = 0;
                rest = (~uint64_t{1} << i) & valid;
            }
            content |= chunkContent & rest;
            first |= m.First & rest;
            second |= m.Second & rest;
            if (m.Cr != 0) crs += std::popcount(m.Cr & rest);
            if (ended_) {
                AppendWithoutCr(lineStart, chunk + chunkEnd);
                return false;
            }
        }
        AppendWithoutCr(lineStart, begin + block.size());
        return true;
    }

    // Hands out the last line when the text did not end with a line feed.
    template <class Sink> void Finish(Sink&& sink) {
        if (!pending_.empty()) sink(std::string_view(pending_), SummaryOf(pending_, marks_));
        pending_.clear();
    }

private:
    template <class Sink>
    void EmitLine(const char* b, const char* e, int crs, TLineSummary summary, Sink& sink) {
        if (pending_.empty() && crs == 0) {
            sink(std::string_view(b, e - b), summary);
        } else if (pending_.empty() && crs == 1 && e[-1] == '\r') {
            sink(std::string_view(b, e - 1 - b), summary); // the usual CR LF
        } else {
            AppendWithoutCr(b, e);
            sink(std::string_view(pending_), SummaryOf(pending_, marks_));
            pending_.clear();
        }
    }

    void AppendWithoutCr(const char* p, const char* end) {
        while (p < end) {
            const char* cr = FindByte(p, end, '\r');
            pending_.append(p, cr);
            if (cr == end) break;
            p = cr + 1;
        }
    }

    TLineMarks marks_;
    std::string pending_;
    bool ended_ = false;
};
