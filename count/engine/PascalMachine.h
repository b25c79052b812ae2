#pragma once

#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/LineMachine.h"
#include "count/engine/PascalLongLine.h"

// The Pascal rules of TPascalClassifier as a machine over runs and events, so
// that whole texts are counted without looking at every byte. Its marks are
// "{" and "}".
class TPascalMachine {
public:
    explicit TPascalMachine(const TCountOptions&) {}

    // The state of a line's start, outside or inside a comment, and back.
    static TMachineState LineStartState(bool inside);
    static bool StartsInside(TMachineState lineStart);

    // A line too long to keep, classified from its bytes as they come.
    using LongLine = TPascalLongLine;

    static const TMachineTable& Table();

    // No brace option; but a brace may be the second byte of a Shift_JIS pair.
    bool BraceStops() const { return false; }
    bool BraceAfterHighByteIsSuspect() const { return true; }

    template <class Chunk> KVO_HOT static TMarkMasks Marks(const TChunkView<Chunk>& chunk) {
        TMarkMasks m;
        m.A = Matches(chunk.Bytes, '{') & chunk.Valid;
        m.B = chunk.Brace & ~m.A;
        m.Bytes = m.A | m.B;
        return m;
    }

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart) const;
};

static_assert(LineMachine<TPascalMachine>);
