#pragma once

#include <bit>
#include <cstdint>

#include "count/engine/ByteScan.h"

// The line feeds of ends before which, since the line feed before (or the
// mask's start), a bit of text stands: line feeds at bytes 2 and 5 and text
// at byte 3 alone give the line feed at byte 5. Each run of bytes starts
// after a line feed (or at byte 0); subtracting the runs' starts from the
// stops (text and line feeds) clears, in each run, everything up to its
// first stop, which when it is text marks the run's line feed.
KVO_HOT inline uint64_t LinesWithText(uint64_t text, uint64_t ends) {
    const uint64_t runStarts = ends << 1 | 1;
    const uint64_t stops = text | ends;
    const uint64_t firstOfRun = stops & ~(stops - runStarts) & text;
    return ends & ~(ends - (firstOfRun << 1));
}

// The lines of the plain-code skip's windows of 64 bytes, counted from
// masks of their bytes: a line holding code text is code, else one holding
// comment text is a comment line, else it is blank. No branch on how many
// lines end in a window.
struct TWindowLines {
    bool Code = false, Comment = false; // of the current line so far
    int64_t Executable = 0, Comments = 0;
    const char* LineStart = nullptr; // of the current line, if seen

    // Counts the lines of the window at p's bytes of these bits, once all is
    // known of them; the first line holds what the line before did too.
    KVO_HOT void Count(const char* p, uint64_t text, uint64_t lineEnds, uint64_t commented,
                       uint64_t bits) {
        const uint64_t ends = lineEnds & bits;
        Tally(text & bits, ends, commented);
        // Past the last line feed (0 without one). No branch: whether a line
        // ends here is anyone's guess.
        const auto lastEnd = static_cast<int>(std::bit_width(ends));
        const uintptr_t mask = 0 - uintptr_t{lastEnd != 0};
        LineStart =
            reinterpret_cast<const char*>((reinterpret_cast<uintptr_t>(p + lastEnd) & mask) |
                                          (reinterpret_cast<uintptr_t>(LineStart) & ~mask));
    }

    // The same but for LineStart, which the caller finds.
    KVO_HOT void Tally(uint64_t text, uint64_t ends, uint64_t commented) {
        const uint64_t codeText = text & ~commented;
        const uint64_t commentText = text & commented;
        const uint64_t first = ends & (0 - ends);
        const uint64_t codeLines = LinesWithText(codeText, ends) | (first & (0 - uint64_t{Code}));
        const uint64_t textLines = LinesWithText(codeText | commentText, ends) |
                                   (first & (0 - (uint64_t{Code} | uint64_t{Comment})));
        Executable += std::popcount(codeLines);
        Comments += std::popcount(textLines & ~codeLines);
        // Text and line feeds are apart, so text stands after the last line
        // feed where its mask is the greater number.
        Code = (Code & (ends == 0)) | (codeText > ends);
        Comment = (Comment & (ends == 0)) | (commentText > ends);
    }
};
