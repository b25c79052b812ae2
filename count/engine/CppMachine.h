#pragma once

#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/CppLongLine.h"
#include "count/engine/LineMachine.h"

// The C/C++ rules of TCppClassifier as a machine over runs and events, so
// that whole texts are counted without looking at every byte. Its marks are
// the tokens "//", "/*" and "*/"; a "/" or "*" of no token is plain text.
class TCppMachine {
public:
    explicit TCppMachine(const TCountOptions& options) : brace_(options.Brace) {}

    // The state of a line's start, outside or inside a comment, and back.
    static TMachineState LineStartState(bool inside);
    static bool StartsInside(TMachineState lineStart);

    // A line too long to keep, classified from its bytes as they come.
    using LongLine = TCppLongLine;

    static const TMachineTable& Table();

    // With the brace option the byte before a line's stop matters, and a
    // brace there may be the second byte of a Shift_JIS pair.
    bool BraceStops() const { return brace_; }
    bool BraceAfterHighByteIsSuspect() const { return brace_; }

    // The tokens of the chunk. Three or more "/" and "*" in a row could be
    // read in more than one way, and so could one that ends a block; their
    // lines are suspect.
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
        TMarkMasks m;
        m.A = slash & slash1;
        m.B = star & slash1;
        m.C = slash & star1;
        const uint64_t ends = m.A | m.B | m.C;
        m.Bytes = ends | ends >> 1;
        m.AfterBrace = m.A & chunk.Brace2;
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
        return m;
    }

    // The line classified from its bytes (carriage returns removed) by the
    // per-line classifier, starting in the state the machine had at its start.
    TMachineStep Reclassify(std::string_view line, TMachineState lineStart) const;

private:
    bool brace_;
    // What the last two bytes before the chunk were.
    bool lastSlash_ = false, lastStar_ = false, beforeLastMark_ = false;
};

static_assert(LineMachine<TCppMachine>);
