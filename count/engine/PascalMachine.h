#pragma once

#include <string>
#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/LineMachine.h"
#include "count/engine/LongLine.h"
#include "count/engine/PascalScan.h"

// The Pascal rules of PascalScan.h as a machine over runs and events, so
// that whole texts are counted without looking at every byte. Its marks are
// "{", "}", "'" and the tokens "(*" and "*)"; a "(*)" could be read in more
// than one way and makes its line suspect.
class TPascalMachine {
public:
    explicit TPascalMachine(const TCountOptions&) {}

    // The state of a line's start (a PascalStart value), and back.
    static TMachineState LineStartState(uint8_t start);
    static uint8_t StartOf(TMachineState lineStart);
    static bool NeedsBytes(TMachineState) { return false; }

    // A line too long to keep, classified from its bytes as they come.
    using LongLine = TLongLine<TPascalScan>;

    static const TMachineTable& Table();

    // No brace option; but a brace may be the second byte of a Shift_JIS pair.
    bool BraceStops() const { return false; }
    bool BraceAfterHighByteIsSuspect() const { return true; }

    template <class Chunk> KVO_HOT TMarkMasks Marks(const TChunkView<Chunk>& chunk) {
        const uint64_t open = Matches(chunk.Bytes, '{') & chunk.Valid;
        const uint64_t close = chunk.Brace & ~open;
        const uint64_t quotes = Matches(chunk.Bytes, '\'') & chunk.Valid;
        const uint64_t star = Matches(chunk.Bytes, '*') & chunk.Valid;
        uint64_t parenOpen = 0, parenClose = 0;
        const int last = chunk.Size - 1;
        const uint64_t lastBit = uint64_t{1} << last;
        TMarkMasks m;
        if (star != 0 || lastStar_) {
            // A token ends where its second byte stands after its first; a
            // star that ends "(*" and starts "*)" at once is suspect.
            const uint64_t paren = Matches(chunk.Bytes, '(') & chunk.Valid;
            parenOpen = star & (paren << 1 | uint64_t{lastParen_});
            parenClose =
                Matches(chunk.Bytes, ')') & chunk.Valid & (star << 1 | uint64_t{lastStar_});
            m.Suspect = parenOpen & (parenClose >> 1);
        }
        // A token whose first byte ends the chunk: the next byte decides.
        const char lastByte = chunk.Data[last];
        lastParen_ = lastByte == '(';
        lastStar_ = lastByte == '*';
        if (lastParen_ || lastStar_) {
            if (chunk.Next < 0) {
                m.Suspect |= lastBit;
            } else if (chunk.Next == (lastParen_ ? '*' : ')')) {
                m.Bytes |= lastBit;
                m.Suspect |= parenOpen & lastBit;
            }
        }
        const uint64_t tokens = parenOpen | parenClose;
        const uint64_t quote =
            quotes == 0
                ? 0
                : quotes & ~AdjacentPairs(quotes, open | close | quotes | tokens | chunk.Lf);
        m.Events = open | close | quote | tokens;
        m.Kind[0] = open | quote | parenOpen;
        m.Kind[1] = close | quote | parenClose;
        m.Kind[2] = tokens;
        m.Bytes |= open | close | quote | tokens | tokens >> 1;
        m.Quiet = quote;
        return m;
    }

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart,
                            std::string& word) const;

private:
    // What the last byte before the chunk was.
    bool lastParen_ = false, lastStar_ = false;
};

static_assert(LineMachine<TPascalMachine>);
