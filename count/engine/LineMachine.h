#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/LineClass.h"
#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"

// What a line machine is told about a line, in order: the run of bytes up to
// the next event, then the event. Runs never hold line feeds, carriage returns
// or the bytes of the machine's marks.
enum class RunKind : uint8_t {
    Empty,
    Blanks, // spaces and tabs only
    Text,   // at least one other byte
};

// A machine has up to six kinds of mark (a byte or a two-byte token each),
// and a line feed may end its line in one of two ways. Bits 0 and 1 of a kind
// are both clear only at a line end.
enum class EventKind : uint8_t {
    LineEnd = 0,
    MarkA = 1,
    MarkB = 2,
    MarkC = 3,
    LineEndEscaped = 4, // a line feed behind an escaping backslash
    MarkD = 5,
    MarkE = 6,
    MarkF = 7,
    ChunkEnd = 8, // no event: only the run so far is told (never in a table)
};

constexpr int EventKinds = 8;

constexpr bool IsLineEnd(EventKind event) {
    return event == EventKind::LineEnd || event == EventKind::LineEndEscaped;
}

// A machine's state, packed into five bits, holds all it knows of the line.
using TMachineState = uint8_t;

constexpr std::size_t MachineStates = 32;

// One transition: the state after the run and the event, and at a line end
// the line's class (LineClass::None otherwise).
struct TMachineStep {
    TMachineState Next;
    LineClass Class;
};

// afterBrace: the byte before the event's stop is "{" or "}". Every part of
// the index has a power-of-two stride, so that the counter can put an index
// together from single mask bits; runs take two bits, one for "not empty" and
// one for "text".
constexpr std::size_t RunBit = 5, TextBit = 6, AfterBraceBit = 7, EventBit = 8;

constexpr std::size_t MachineIndex(EventKind event, bool afterBrace, RunKind run,
                                   TMachineState state) {
    const std::size_t runBits = run == RunKind::Empty ? 0 : run == RunKind::Blanks ? 1 : 3;
    return static_cast<std::size_t>(event) << EventBit | std::size_t{afterBrace} << AfterBraceBit |
           runBits << RunBit | state;
}

// Every transition, each packed as the next state in the low byte and the
// class in the high byte.
using TMachineTable = std::array<uint16_t, EventKinds << EventBit>;

template <class Step> constexpr TMachineTable BuildMachineTable(Step step) {
    TMachineTable table{};
    for (int e = 0; e < EventKinds; ++e) {
        for (int brace = 0; brace < 2; ++brace) {
            for (int r = 0; r < 3; ++r) {
                for (std::size_t s = 0; s < MachineStates; ++s) {
                    const EventKind event = static_cast<EventKind>(e);
                    const RunKind run = static_cast<RunKind>(r);
                    const auto state = static_cast<TMachineState>(s);
                    const TMachineStep t = step(state, run, event, brace != 0);
                    table[MachineIndex(event, brace != 0, run, state)] =
                        static_cast<uint16_t>(t.Next | (static_cast<unsigned>(t.Class) << 8));
                }
            }
        }
    }
    return table;
}

// Whether a line without marks that starts in state s (a line's start) ends
// with the next line starting in s again, whatever its bytes.
constexpr bool PlainLinesKeep(const TMachineTable& table, TMachineState s) {
    for (int brace = 0; brace < 2; ++brace) {
        for (int r = 0; r < 3; ++r) {
            const std::size_t i =
                MachineIndex(EventKind::LineEnd, brace != 0, static_cast<RunKind>(r), s);
            if ((table[i] & 0xFF) != s) return false;
        }
    }
    return true;
}

// Whether after any line ended by a plain line feed the lines without marks
// keep their start: the chunk counter counts such lines without stepping
// through them.
constexpr bool PlainLinesKeepAfterLineEnds(const TMachineTable& table) {
    for (std::size_t s = 0; s < MachineStates; ++s) {
        for (int brace = 0; brace < 2; ++brace) {
            for (int r = 0; r < 3; ++r) {
                const std::size_t i =
                    MachineIndex(EventKind::LineEnd, brace != 0, static_cast<RunKind>(r),
                                 static_cast<TMachineState>(s));
                if (!PlainLinesKeep(table, static_cast<TMachineState>(table[i] & 0xFF)))
                    return false;
            }
        }
    }
    return true;
}

// Whether a run told as a step of its own (EventKind::ChunkEnd) and then
// with the next event comes to the same as the two runs told together with
// that event: the chunk counter tells a run that goes on past a chunk with
// the next event only.
template <class Step> constexpr bool RunsJoinAcrossChunks(Step step) {
    for (std::size_t s = 0; s < MachineStates; ++s) {
        for (int first = 0; first < 3; ++first) {
            const auto state = static_cast<TMachineState>(s);
            const TMachineState between =
                step(state, static_cast<RunKind>(first), EventKind::ChunkEnd, false).Next;
            for (int second = 0; second < 3; ++second) {
                const auto joined = static_cast<RunKind>(first > second ? first : second);
                for (int e = 0; e < EventKinds; ++e) {
                    for (int brace = 0; brace < 2; ++brace) {
                        const auto event = static_cast<EventKind>(e);
                        const TMachineStep apart =
                            step(between, static_cast<RunKind>(second), event, brace != 0);
                        const TMachineStep together = step(state, joined, event, brace != 0);
                        if (apart.Next != together.Next || apart.Class != together.Class)
                            return false;
                    }
                }
            }
        }
    }
    return true;
}

// The chunk a machine finds its marks in.
template <class Chunk = TChunk> struct TChunkView {
    const Chunk& Bytes;
    const char* Data; // the chunk's bytes
    int Before;       // how many bytes before Data (up to 3) belong to the same block
    uint64_t Valid;
    int Size;        // valid bytes, 1 to 64
    int Next;        // the byte after the chunk, or -1 where the block ends
    uint64_t Lf;     // bit i: byte i is a line feed
    uint64_t Cr;     // bit i: byte i is a carriage return
    uint64_t Brace;  // bit i: byte i is "{" or "}" (when the machine asked for braces)
    uint64_t Brace2; // bit i: byte i - 2 is "{" or "}"
};

// Where a machine's marks stand in a chunk: bit i of each mask is byte i.
struct TMarkMasks {
    uint64_t Events = 0;     // the marks, at the last byte of each, and the line feeds
                             // that end their line in the other way
    uint64_t Kind[3] = {};   // the bits of each event's kind
    uint64_t Bytes = 0;      // every byte of the marks, kept out of the runs
    uint64_t AfterBrace = 0; // events whose stop comes right after a brace
    uint64_t Suspect = 0;    // bytes whose line the masks cannot judge
    // Events of one byte that a line starting outside comments and literals
    // or inside a comment passes as if they were text, whatever else they
    // are on it but for marks that are not quiet: it starts the next line as
    // it started, and code is code. The literals' quotes are.
    uint64_t Quiet = 0;
};

// Of the events of one kind (single bytes), those that pair off with the next
// event when it is of the same kind: for quotes that no literal holds apart
// from one another but the pair's own, the two together change nothing a
// line can be in and are code just as text is, so they may be told as text.
inline uint64_t AdjacentPairs(uint64_t kind, uint64_t events) {
    uint64_t pairs = 0;
    for (uint64_t rest = kind; rest != 0;) {
        const uint64_t bit = rest & (~rest + 1);
        const uint64_t after = events & ~(bit | (bit - 1));
        const uint64_t next = after & (~after + 1);
        if ((kind & next) != 0) {
            pairs |= bit | next;
            rest &= ~(bit | next);
        } else {
            rest &= rest - 1;
        }
    }
    return pairs;
}

// What the chunk counter asks of a line machine.
template <class M>
concept LineMachine = std::constructible_from<M, const TCountOptions&> &&
    requires(M machine, const M& constMachine, const TChunkView<>& chunk, std::string_view line,
             TMachineState state, const TLineStart& start, std::string& word) {
    // The state of a line's start and back; and every transition.
    { M::LineStartState(start.State) } -> std::same_as<TMachineState>;
    { M::StartOf(state) } -> std::same_as<uint8_t>;
    { M::Table() } -> std::same_as<const TMachineTable&>;
    // Whether a line starting in a state is classified from its bytes
    // whatever they are.
    { M::NeedsBytes(state) } -> std::same_as<bool>;
    // Whether the byte before a line's stop (its line end or a mark)
    // matters, and whether a brace right behind a byte that may lead a
    // Shift_JIS pair makes its line suspect.
    { constMachine.BraceStops() } -> std::same_as<bool>;
    { constMachine.BraceAfterHighByteIsSuspect() } -> std::same_as<bool>;
    // The marks of one chunk; called for every chunk in order, so that a
    // machine may remember the last bytes of the one before.
    { machine.Marks(chunk) } -> std::same_as<TMarkMasks>;
    // A suspect line (carriage returns removed) classified from its bytes,
    // from the state at its start with its word; word becomes the next
    // line's.
    { constMachine.Reclassify(line, state, word) } -> std::same_as<TMachineStep>;
    // A line too long to keep, classified from its bytes in pieces: what
    // Reclassify would say of it whole.
    requires std::constructible_from<typename M::LongLine, const TCountOptions&, const TLineStart&>;
    requires requires(typename M::LongLine longLine) {
        longLine.Feed(line);
        { longLine.Empty() } -> std::same_as<bool>;
        { longLine.Finish() } -> std::same_as<TLineEnd>;
    };
};

// A machine that can also classify the lines of a whole chunk at once where
// the chunk allows, carrying its own state (TQuickState) from chunk to chunk
// between the machine's states at the last event and at the line's start.
template <class M>
concept HasQuickState = requires {
    typename M::TQuickState;
};

template <class M, class Chunk>
concept QuickLineMachine = HasQuickState<M> &&
    requires(M machine, const TChunkView<Chunk>& chunk, typename M::TQuickState& quick,
             TMachineState state, uint64_t (&lines)[3]) {
    { machine.QuickState(state, state, false) } -> std::same_as<typename M::TQuickState>;
    machine.QuickStates(quick, state, state);
    {
        machine.template QuickLines<false>(chunk, quick, uint64_t{}, uint64_t{}, lines)
        } -> std::same_as<bool>;
};
