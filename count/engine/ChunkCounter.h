#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/LineCounts.h"
#include "count/engine/ByteScan.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineCarry.h"
#include "count/engine/LineMachine.h"
#include "count/engine/LineStart.h"
#include "text/TextMode.h"

// Counts a text, fed in blocks of any size, with a line machine, 64 bytes at a
// time and with no work per byte:
//  1. only line feeds and the machine's two marks are events; the bytes before
//     an event form one run, told to the machine as empty, blanks or text;
//     carriage returns belong to no run and Ctrl-Z ends the text, as text
//     mode reads it (text/TextMode.h);
//  2. at a line feed the machine's table gives the line's class and the next
//     line's starting state; a last line without a line feed ends the same way;
//  3. a line the masks cannot judge alone (one with a carriage return not
//     followed by a line feed, or, where the machine says so, a brace right
//     behind a byte that may lead a Shift_JIS pair) is classified from its
//     bytes by the per-line classifier instead.
// Only the current line's bytes from earlier blocks are kept, and only up to
// CarryLimit: a line longer than that is classified from there on by the
// machine's LongLine, which keeps a few bytes' worth of state, so memory stays
// bounded whatever the length of the lines.
//
// Masks have bit i for byte i of the chunk. The worked examples below show 8
// bits instead of 64, byte 0 rightmost.
//
// Chunk is the kind of chunk the text is scanned in (count/engine/ByteScan.h).
template <LineMachine Machine, class Chunk = TChunk> class TChunkCounter {
public:
    // A text starts at a line start, outside any comment or literal unless
    // start says otherwise (a piece of a larger text).
    explicit TChunkCounter(const TCountOptions& options, const TLineStart& start = {})
        : options_(options), machine_(options), table_(Machine::Table().data()),
          state_(Machine::LineStartState(start.State)), lineStartState_(state_), word_(start.Word),
          lineSuspect_(Machine::NeedsBytes(state_)) {}

    using TKeptLine = TLineCarry<typename Machine::LongLine>;
    // The most of one line kept to classify it from its bytes.
    static constexpr std::size_t CarryLimit = TKeptLine::Limit;

    // Returns false once Ctrl-Z has ended the text; later blocks are ignored.
    KVO_HOT bool Feed(std::string_view block) {
        if (ended_) return false;
        const auto endLine = [this](TLineEnd end) { EndLongLine(std::move(end)); };
        if (carry_.InLongLine() && !carry_.FeedLongLine(block, ended_, endLine)) return !ended_;
        const char* const begin = block.data();
        const std::size_t size = block.size();
        lineStart_ = begin;
        std::size_t at = 0;
        std::size_t end = size;
        for (int chunks = 0; at < size; at += 64) {
            if constexpr (QuickMachine) {
                at = CountQuickly(begin, at, size);
                if (at >= size) break;
            }
            const std::size_t n = std::min<std::size_t>(64, size - at);
            const char* const p = begin + at;
            const Chunk chunk = LoadChunk<Chunk>(p, n);
            const int next = at + 64 < size ? static_cast<unsigned char>(p[64]) : -1;
            const std::size_t used =
                CountChunk(p, chunk, n, next, static_cast<int>(std::min<std::size_t>(at, 3)));
            // Drained before a 21-bit tally could overflow (see DrainChunks).
            if (++chunks == DrainChunks) {
                Drain();
                chunks = 0;
            }
            if (ended_) {
                end = at + used;
                break;
            }
        }
        Drain();
        carry_.Keep(
            std::string_view(lineStart_, static_cast<std::size_t>(begin + end - lineStart_)),
            options_, EndState());
        return !ended_;
    }

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish() {
        if (carry_.InLongLine()) {
            carry_.EndLongLineAtTextEnd([this](TLineEnd end) { EndLongLine(std::move(end)); });
        } else if (lineHasBytes_) {
            const TMachineStep step =
                lineSuspect_
                    ? Reclassify(carry_.Bytes(), nullptr, nullptr, lineStartState_)
                    : Lookup(table_, state_, EventKind::LineEnd,
                             machine_.BraceStops() && lastBrace_, RunOf(pendingRun_, pendingText_));
            tallies_ += Increment[static_cast<int>(step.Class)];
            state_ = step.Next;
            lineHasBytes_ = false;
        }
        Drain();
        carry_.Clear();
        return counts_;
    }

    // The counts of the lines completed by the blocks fed so far.
    TLineCounts CountsSoFar() const { return counts_; }

    // Where the next line starts (once the text fed ends with a line feed).
    TLineStart EndState() const { return {Machine::StartOf(lineStartState_), word_}; }

    // Whether other, fed the same bytes from another start, will count every
    // line from here on as this one does: all else the two know comes from
    // the bytes alone.
    bool SameFutureAs(const TChunkCounter& other) const {
        return state_ == other.state_ && lineStartState_ == other.lineStartState_ &&
               word_ == other.word_ && pendingRun_ == other.pendingRun_ &&
               pendingText_ == other.pendingText_ &&
               carry_.InLongLine() == other.carry_.InLongLine();
    }

private:
    // Tallies the long line ended by a line feed (or the text's end); the
    // next line starts afresh, no byte before it remembered.
    void EndLongLine(TLineEnd end) {
        tallies_ += Increment[static_cast<int>(end.Class)];
        Drain();
        state_ = lineStartState_ = Machine::LineStartState(end.Next.State);
        word_ = std::move(end.Next.Word);
        machine_ = Machine(options_);
        lineHasBytes_ = pendingRun_ = pendingText_ = false;
        lineSuspect_ = Machine::NeedsBytes(state_);
        lastBrace_ = beforeLastBrace_ = lastCr_ = lastHigh_ = false;
    }

    // A chunk ends at most 64 lines, so between two drains a tally grows by at
    // most DrainChunks * 64 = 2^14 * 2^6 = 2^20 = 1,048,576, half of what its
    // 21 bits hold (2^21 - 1 = 2,097,151): no lane ever carries into the next.
    // Feed drains at the end of every block too, and Finish adds one line.
    static constexpr int DrainChunks = 16384;

    KVO_HOT static TMachineStep Lookup(const uint16_t* table, TMachineState state, EventKind event,
                                       bool afterBrace, RunKind run) {
        const uint16_t entry = table[MachineIndex(event, afterBrace, run, state)];
        return {static_cast<TMachineState>(entry & 0xFF), static_cast<LineClass>(entry >> 8)};
    }

    KVO_HOT static RunKind RunOf(bool notEmpty, bool text) {
        return static_cast<RunKind>(int{notEmpty} + int{text});
    }

    // The three counts, 21 bits each, in one register: what a line of each
    // class adds.
    static constexpr uint64_t Increment[4] = {0, 1, uint64_t{1} << 21, uint64_t{1} << 42};

    KVO_HOT void Drain() {
        constexpr uint64_t Lane = (uint64_t{1} << 21) - 1;
        counts_.Executable += static_cast<int64_t>(tallies_ & Lane);
        counts_.Comment += static_cast<int64_t>(tallies_ >> 21 & Lane);
        counts_.Other += static_cast<int64_t>(tallies_ >> 42 & Lane);
        tallies_ = 0;
    }

    // All bits up to and including the highest of bits (which is not 0):
    // 00100100 has two leading zeros, 11111111 >> 2 = 00111111.
    KVO_HOT static uint64_t BitsThrough(uint64_t bits) {
        return ~uint64_t{0} >> std::countl_zero(bits);
    }

    // Whether the line ending at the line feed bit holds a suspect byte, in
    // this chunk or before it. bit - 1 is every byte before the line feed, and
    // ~BitsThrough(earlierLf) every byte after the line feed before it: for
    // bit 00100000 and an earlier line feed 00000100, 00011111 & 11111000 =
    // 00011000, bytes 3 and 4.
    bool LineIsSuspect(uint64_t suspect, uint64_t lf, uint64_t bit) const {
        const uint64_t earlierLf = lf & (bit - 1);
        if (earlierLf == 0) return lineSuspect_ || (suspect & (bit - 1)) != 0;
        return (suspect & (bit - 1) & ~BitsThrough(earlierLf)) != 0;
    }

    // Classifies the line ending at the line feed bit of the chunk at p from
    // its bytes: from an earlier line feed of this chunk, or from the line's
    // start in this block after its part from earlier blocks.
    TMachineStep ReclassifyLine(const char* p, uint64_t lf, uint64_t bit,
                                TMachineState lineStartState) {
        lineSuspect_ = false;
        const char* const lineFeed = p + std::countr_zero(bit);
        const uint64_t earlierLf = lf & (bit - 1);
        if (earlierLf != 0)
            return Reclassify({}, p + (64 - std::countl_zero(earlierLf)), lineFeed, lineStartState);
        return Reclassify(carry_.Bytes(), lineStart_, lineFeed, lineStartState);
    }

    TMachineStep Reclassify(std::string_view prefix, const char* begin, const char* end,
                            TMachineState lineStartState) {
        const std::string_view here(begin, static_cast<std::size_t>(end - begin));
        if (TKeptLine::TooLong(prefix, here)) {
            TLineEnd lineEnd = TKeptLine::ClassifiedLong(
                options_, TLineStart{Machine::StartOf(lineStartState), std::move(word_)}, prefix,
                here);
            word_ = std::move(lineEnd.Next.Word);
            return {Machine::LineStartState(lineEnd.Next.State), lineEnd.Class};
        }
        return machine_.Reclassify(carry_.Joined(prefix, here), lineStartState, word_);
    }

    // The masks of one chunk that its events are read from.
    struct TEvents {
        uint64_t All, Lf, Kind0, Kind1, Kind2, BraceBefore, AfterRun, AfterText, Suspect;
    };

    // MachineIndex of the event at bit put together from the masks; the kinds'
    // top bit only where there may be events of the kinds from
    // LineEndEscaped on.
    template <bool TopKinds>
    KVO_HOT static std::size_t IndexOf(const TEvents& e, uint64_t bit, TMachineState state) {
        return std::size_t{(e.Kind0 & bit) != 0} << EventBit |
               std::size_t{(e.Kind1 & bit) != 0} << (EventBit + 1) |
               std::size_t{TopKinds && (e.Kind2 & bit) != 0} << (EventBit + 2) |
               std::size_t{(e.BraceBefore & bit) != 0} << AfterBraceBit |
               std::size_t{(e.AfterRun & bit) != 0} << RunBit |
               std::size_t{(e.AfterText & bit) != 0} << TextBit | state;
    }

    // Steps the machine through the events of a chunk that touches a suspect
    // line (the chunk at p), classifying such lines from their bytes.
    KVO_HOT void RunEventsCheckingLines(const TEvents& e, const char* p) {
        // Kept in registers for the loop.
        const TSplitTable& table = *splitTable_;
        TMachineState state = state_;
        TMachineState lineStartState = lineStartState_;
        uint64_t tallies = tallies_;
        // rest & (~rest + 1) keeps the lowest bit (00101000 & 11011000 =
        // 00001000), rest & (rest - 1) clears it (00101000 & 00100111 =
        // 00100000): the events in order.
        for (uint64_t rest = e.All; rest != 0; rest &= rest - 1) {
            const uint64_t bit = rest & (~rest + 1);
            const bool lineEnd = (e.Lf & bit) != 0;
            TMachineStep step;
            if (lineEnd &&
                (LineIsSuspect(e.Suspect, e.Lf, bit) || Machine::NeedsBytes(lineStartState))) {
                step = ReclassifyLine(p, e.Lf, bit, lineStartState);
            } else {
                const std::size_t index = IndexOf<true>(e, bit, state);
                step = {table.Next[index], static_cast<LineClass>(table.Class[index])};
            }
            state = step.Next;
            tallies += Increment[static_cast<int>(step.Class)];
            lineStartState = lineEnd ? state : lineStartState;
        }
        state_ = state;
        lineStartState_ = lineStartState;
        tallies_ = tallies;
    }

    // Steps the machine through the events of a chunk without suspect lines:
    // those up to its last line end, then those after it, so that the loop
    // need not follow where each line starts.
    template <bool TopKinds> KVO_HOT void RunEvents(const TEvents& e) {
        if constexpr (Chunk::FastBitDeposit) {
            RunEventsBySymbol(e);
            return;
        }
        const TSplitTable& table = *splitTable_;
        TMachineState state = state_;
        uint64_t tallies = tallies_;
        auto run = [&](uint64_t events) {
            for (uint64_t rest = events; rest != 0; rest &= rest - 1) {
                const std::size_t index = IndexOf<TopKinds>(e, rest & (~rest + 1), state);
                tallies += Increment[table.Class[index]];
                state = table.Next[index];
            }
        };
        const uint64_t lineEnds = e.Lf & e.All;
        if (lineEnds != 0) {
            const uint64_t through = BitsThrough(lineEnds);
            run(e.All & through);
            lineStartState_ = state;
            run(e.All & ~through);
        } else {
            run(e.All);
        }
        state_ = state;
        tallies_ = tallies;
    }

    // As RunEvents without suspect lines, with each event's part of the
    // table index (its symbol) put together for eight events at once: each
    // mask's bits at the events are gathered in event order, then scattered
    // one to a byte. Events at bytes 1, 4 and 6, text before events 4 and 6:
    // gathered 110, scattered 00000001 00000001 00000000 (bit 1 of each
    // byte).
    KVO_HOT void RunEventsBySymbol(const TEvents& e) {
        static_assert(TextBit == RunBit + 1 && AfterBraceBit == RunBit + 2 &&
                      EventBit == RunBit + 3);
        constexpr uint64_t Byte = 0x0101010101010101;
        const uint64_t all = e.All;
        const uint64_t run = Chunk::Extract(e.AfterRun, all);
        const uint64_t text = Chunk::Extract(e.AfterText, all);
        const uint64_t brace = Chunk::Extract(e.BraceBefore, all);
        const uint64_t low = Chunk::Extract(e.Kind0, all);
        const uint64_t high = Chunk::Extract(e.Kind1, all);
        const uint64_t top = Chunk::Extract(e.Kind2, all);
        const int events = std::popcount(all);
        const TSplitTable& table = *splitTable_;
        TMachineState state = state_;
        TMachineState lineStartState = lineStartState_;
        uint64_t tallies = tallies_;
        for (int k = 0; k < events; k += 8) {
            uint64_t symbols =
                Chunk::Deposit(run >> k, Byte) | Chunk::Deposit(text >> k, Byte << 1) |
                Chunk::Deposit(brace >> k, Byte << 2) | Chunk::Deposit(low >> k, Byte << 3) |
                Chunk::Deposit(high >> k, Byte << 4) | Chunk::Deposit(top >> k, Byte << 5);
            for (int j = std::min(8, events - k); j > 0; --j, symbols >>= 8) {
                const auto symbol = static_cast<unsigned>(symbols & 0xFF);
                const std::size_t index = symbol << RunBit | state;
                state = table.Next[index];
                tallies += Increment[table.Class[index]];
                // A line end's symbol has neither of the kind's low bits.
                lineStartState = (symbol & 0x18) == 0 ? state : lineStartState;
            }
        }
        state_ = state;
        lineStartState_ = lineStartState;
        tallies_ = tallies;
    }

    // The lines ended by the line feeds of rest, none of which holds a mark
    // but quiet ones, each starting as the current line started: tallied by
    // kind of run and brace.
    KVO_HOT void TallyPlainLines(const TEvents& e, uint64_t rest) {
        const uint64_t lines[3] = {rest & ~e.AfterRun, rest & e.AfterRun & ~e.AfterText,
                                   rest & e.AfterText};
        // No branch on which kinds there are: they change from chunk to chunk.
        const TPlainIncrements& increment = plainIncrements_[lineStartState_];
        for (int run = 0; run < 3; ++run) {
            const uint64_t braced = lines[run] & e.BraceBefore;
            tallies_ +=
                static_cast<uint64_t>(std::popcount(lines[run] & ~braced)) * increment[0][run] +
                static_cast<uint64_t>(std::popcount(braced)) * increment[1][run];
        }
    }

    // The machine's table as next states and classes apart, so that the step
    // from state to state is one byte load.
    struct TSplitTable {
        std::array<TMachineState, std::tuple_size_v<TMachineTable>> Next;
        std::array<uint8_t, std::tuple_size_v<TMachineTable>> Class;
    };
    static const TSplitTable* SplitTable() {
        static const TSplitTable split = [] {
            TSplitTable t{};
            const TMachineTable& table = Machine::Table();
            for (std::size_t i = 0; i < table.size(); ++i) {
                t.Next[i] = static_cast<TMachineState>(table[i] & 0xFF);
                t.Class[i] = static_cast<uint8_t>(table[i] >> 8);
            }
            return t;
        }();
        return &split;
    }

    // What a line without marks adds to the tallies, by the state it starts
    // in, whether a brace stands before its end, and its kind of run.
    using TPlainIncrements = uint64_t[2][3];
    static const TPlainIncrements* PlainIncrements() {
        static const auto increments = [] {
            std::array<TPlainIncrements, MachineStates> all{};
            for (std::size_t s = 0; s < MachineStates; ++s) {
                for (int brace = 0; brace < 2; ++brace) {
                    for (int run = 0; run < 3; ++run) {
                        const TMachineStep step =
                            Lookup(Machine::Table().data(), static_cast<TMachineState>(s),
                                   EventKind::LineEnd, brace != 0, static_cast<RunKind>(run));
                        all[s][brace][run] = Increment[static_cast<int>(step.Class)];
                    }
                }
            }
            return all;
        }();
        return increments.data();
    }

    // Machine::NeedsBytes of every state, asked once.
    static const bool* NeedsBytesTable() {
        static const auto table = [] {
            std::array<bool, MachineStates> t{};
            for (std::size_t s = 0; s < MachineStates; ++s)
                t[s] = Machine::NeedsBytes(static_cast<TMachineState>(s));
            return t;
        }();
        return table.data();
    }

    // Runs the n valid bytes at p (loaded in chunk) through the machine;
    // returns how many of them belong to the text. next is the byte after the
    // chunk, or -1 where the block ends; before bytes (up to 3) of the block
    // stand before p.
    KVO_HOT std::size_t CountChunk(const char* p, const Chunk& chunk, std::size_t n, int next,
                                   int before) {
        const TTextModeChunk kept = TextModeChunk(chunk, static_cast<int>(n));
        const uint64_t valid = kept.Valid;
        const uint64_t cr = kept.Cr;
        if (kept.Ended) {
            n = static_cast<std::size_t>(kept.Size);
            next = CtrlZ;
            ended_ = true;
            if (n == 0) return 0;
        }
        const uint64_t lf = Matches(chunk, '\n') & valid;

        // Bit i says what byte i - 1 (or i - 2) is, bytes of earlier chunks too:
        // braces at bytes 0 and 6 (01000001) and one ending the chunk before
        // give brace1 10000011.
        const bool braces = machine_.BraceStops() || machine_.BraceAfterHighByteIsSuspect();
        const uint64_t brace = braces ? Matches(chunk, '{', '}') & valid : 0;
        const uint64_t brace1 = brace << 1 | uint64_t{lastBrace_};
        const uint64_t brace2 = brace << 2 | uint64_t{lastBrace_} << 1 | uint64_t{beforeLastBrace_};
        const TMarkMasks marks = machine_.Marks(TChunkView<Chunk>{
            chunk, p, before, valid, static_cast<int>(n), next, lf, cr, brace, brace2});
        const uint64_t events = lf | marks.Events;
        const uint64_t ordinary = valid & ~(lf | cr | marks.Bytes);
        const uint64_t text = ordinary & ~Matches(chunk, ' ', '\t');
        // The run before the chunk's first event began in earlier chunks.
        const uint64_t firstEvent = events & (~events + 1);
        const uint64_t afterRun =
            EventsAfter(ordinary, events) | (firstEvent & (uint64_t{0} - pendingRun_));
        const uint64_t afterText =
            EventsAfter(text, events) | (firstEvent & (uint64_t{0} - pendingText_));

        uint64_t braceBefore = 0;
        if (machine_.BraceStops()) {
            const uint64_t cr1 = cr << 1 | uint64_t{lastCr_};
            braceBefore = marks.AfterBrace | (lf & ((brace1 & ~cr1) | (brace2 & cr1)));
        }

        // A carriage return not followed by a line feed: lf >> 1 marks each byte
        // before a line feed, so carriage returns 00010010 and a line feed
        // 00000100 leave 00010010 & ~00000010 = 00010000. One at the very end
        // may yet be followed by a line feed; judging its line from its bytes
        // is right either way.
        uint64_t suspect = (cr & ~(lf >> 1 | uint64_t{next == '\n'} << 63)) | marks.Suspect;
        const uint64_t high = braces ? HighBytes(chunk) & valid : 0;
        if (machine_.BraceAfterHighByteIsSuspect())
            suspect |= brace & (high << 1 | uint64_t{lastHigh_});

        const TEvents e{events,      lf,       marks.Kind[0], marks.Kind[1], marks.Kind[2],
                        braceBefore, afterRun, afterText,     suspect};
        if (suspect != 0 || lineSuspect_) [[unlikely]] {
            RunEventsCheckingLines(e, p);
        } else {
            // Only lines up to the first line feed after the last mark need
            // the machine step by step; the lines after it hold no mark but
            // quiet ones and start where the one before ended (outside
            // comments and literals or inside a comment), so their classes
            // come from the masks at once, the quiet marks' bytes as text.
            const uint64_t marked = marks.Events & ~marks.Quiet;
            const uint64_t freeLf = marked != 0 ? lf & ~BitsThrough(marked) : lf;
            const uint64_t firstFreeLf = freeLf & (~freeLf + 1);
            // The quiet marks after the last line feed still go to the
            // machine: their line goes on into the next chunk.
            TEvents stepwise = e;
            if (freeLf != 0)
                stepwise.All = events & ((firstFreeLf | (firstFreeLf - 1)) | ~BitsThrough(lf));
            if (e.Kind2 != 0)
                RunEvents<true>(stepwise);
            else
                RunEvents<false>(stepwise);
            const uint64_t plainLf = freeLf & ~firstFreeLf;
            if (plainLf != 0 && marks.Quiet != 0) {
                TEvents plain = e;
                plain.AfterRun = EventsAfter(ordinary | marks.Quiet, lf);
                plain.AfterText = EventsAfter(text | marks.Quiet, lf);
                TallyPlainLines(plain, plainLf);
            } else {
                TallyPlainLines(e, plainLf);
            }
        }
        // The run after the last event goes on into the next chunk: it is
        // told with the next event (the machines' tables allow that, see
        // RunsJoinAcrossChunks) rather than as a step of its own here.
        const bool carried = events == 0;
        const uint64_t tail = carried ? valid : valid & ~BitsThrough(events);
        pendingRun_ = (carried && pendingRun_) || (ordinary & tail) != 0;
        pendingText_ = (carried && pendingText_) || (text & tail) != 0;

        if (lf != 0) {
            const uint64_t lineBegin = BitsThrough(lf);
            // The byte after the last line feed: for 00100100, 8 - 2 = byte 6.
            lineStart_ = p + (64 - std::countl_zero(lf));
            carry_.Clear();
            lineSuspect_ = (suspect & ~lineBegin) != 0 || needsBytes_[lineStartState_];
            lineHasBytes_ = (valid & ~cr & ~lineBegin) != 0;
        } else {
            lineSuspect_ = lineSuspect_ || suspect != 0;
            lineHasBytes_ = lineHasBytes_ || (valid & ~cr) != 0;
        }
        const int last = static_cast<int>(n) - 1;
        if (braces) {
            beforeLastBrace_ = last >= 1 ? (brace >> (last - 1) & 1) != 0 : lastBrace_;
            lastBrace_ = (brace >> last & 1) != 0;
            lastCr_ = (cr >> last & 1) != 0;
            lastHigh_ = (high >> last & 1) != 0;
        }
        return n;
    }

    static constexpr bool QuickMachine = QuickLineMachine<Machine, Chunk>;

    // Counts the whole chunks of the block at begin from at on, but for its
    // last, through the machine's QuickLines while they hold no Ctrl-Z nor a
    // carriage return but before a line feed and the machine need not step
    // through their events (it is told the braces right behind a byte that
    // may lead a Shift_JIS pair, for it to judge); returns where it stopped
    // (at, where it counted none).
    KVO_HOT std::size_t CountQuickly(const char* begin, std::size_t at, std::size_t size) {
        if (lineSuspect_ || at + 64 >= size) return at;
        // A quick machine judges the braces behind a byte that may lead a
        // pair exactly where braces stop its lines.
        return machine_.BraceStops() ? CountQuicklyWith<true>(begin, at, size)
                                     : CountQuicklyWith<false>(begin, at, size);
    }

    // Counts the chunk at at of the block at begin through the machine's
    // QuickLines (only where it guesses the spans, with guessOnly), behind
    // ending the two bytes before it; returns false, all as before, where it
    // did not.
    template <bool Braces, bool GuessOnly>
    KVO_HOT bool QuickChunk(const char* begin, std::size_t at, const char*& behind,
                            typename Machine::TQuickState& q, uint64_t& tallies,
                            const char*& lfChunk) {
        const char* const p = begin + at;
        const Chunk chunk = Chunk::Load(p);
        const uint64_t lf = Matches(chunk, '\n');
        // Carriage returns only right before a line feed (see CountChunk).
        const uint64_t cr = Matches(chunk, '\r', CtrlZ);
        if (cr != 0 &&
            (Matches(chunk, CtrlZ) != 0 || (cr & ~(lf >> 1 | uint64_t{p[64] == '\n'} << 63)) != 0))
            return false;
        uint64_t brace = 0, high = 0, braceAtLf = 0, brace2 = 0, uncertain = 0;
        if constexpr (Braces) {
            const char last = behind[-1], beforeLast = behind[-2];
            const uint64_t cr1 = cr << 1 | uint64_t{last == '\r'};
            brace = Matches(chunk, '{', '}');
            high = HighBytes(chunk);
            uncertain = brace & (high << 1 | uint64_t{static_cast<unsigned char>(last) >= 0x80});
            const uint64_t lastBrace = last == '{' || last == '}';
            const uint64_t brace1 = brace << 1 | lastBrace;
            brace2 = brace << 2 | lastBrace << 1 | uint64_t{beforeLast == '{' || beforeLast == '}'};
            braceAtLf = lf & ((brace1 & ~cr1) | (brace2 & cr1));
        }
        uint64_t lines[3];
        const int before = static_cast<int>(std::min<std::size_t>(at, 3));
        if (!machine_.template QuickLines<Braces, GuessOnly>(
                TChunkView<Chunk>{chunk, p, before, ~uint64_t{0}, 64,
                                  static_cast<unsigned char>(p[64]), lf, cr, brace, brace2},
                q, behind, braceAtLf, uncertain, lines))
            return false;
        tallies += static_cast<uint64_t>(std::popcount(lines[0])) * Increment[1] +
                   static_cast<uint64_t>(std::popcount(lines[1])) * Increment[2] +
                   static_cast<uint64_t>(std::popcount(lines[2])) * Increment[3];
        lfChunk = lf != 0 ? p : lfChunk;
        behind = p + 64;
        return true;
    }

    // CountQuickly for a machine that looks at braces or not.
    template <bool Braces>
    KVO_HOT std::size_t CountQuicklyWith(const char* begin, std::size_t at, std::size_t size) {
        typename Machine::TQuickState q =
            machine_.QuickState(state_, lineStartState_, pendingText_);
        const std::size_t from = at;
        // The two bytes before each chunk are read where they stand, rather
        // than carried from chunk to chunk; before a block's first, as the
        // machine kept them.
        char kept[2];
        machine_.KeptBytes(kept);
        const char* behind = at == 0 ? kept + 2 : begin + at;
        const char* lfChunk = nullptr; // the last chunk with a line feed
        uint64_t tallies = tallies_;
        bool refused = false;
        while (!refused && at + 64 < size) {
            // Drained before a 21-bit tally could overflow (see DrainChunks).
            const std::size_t stop = std::min(size - 64, at + std::size_t{DrainChunks} * 64);
            // The chunks whose spans the machine guesses, in a loop of their
            // own: the rest's work would take its registers.
            while (at < stop && QuickChunk<Braces, true>(begin, at, behind, q, tallies, lfChunk))
                at += 64;
            if (at < stop) {
                if (QuickChunk<Braces, false>(begin, at, behind, q, tallies, lfChunk))
                    at += 64;
                else
                    refused = true;
            }
            tallies_ = tallies;
            Drain();
            tallies = 0;
        }
        if (at == from) return at;
        machine_.QuickStates(q, behind, state_, lineStartState_);
        // The run after the last event is told in state_.
        pendingRun_ = pendingText_ = false;
        // The line after the last line feed counted holds a byte other than
        // CR where a chunk came after it or its chunk has one after it.
        lineHasBytes_ = true;
        if (lfChunk != nullptr) {
            // Its masks again, rather than kept through the loop. A mapped
            // file cut meanwhile may read as zeros now: its line then starts
            // at the chunk, and nothing is shifted by 64.
            const Chunk chunk = Chunk::Load(lfChunk);
            const uint64_t lfChunkLf = Matches(chunk, '\n'), lfChunkCr = Matches(chunk, '\r');
            const uint64_t through = lfChunkLf != 0 ? BitsThrough(lfChunkLf) : 0;
            lineStart_ = lfChunk + (64 - std::countl_zero(lfChunkLf));
            carry_.Clear();
            lineSuspect_ = false;
            lineHasBytes_ = lfChunk + 64 != begin + at || (~lfChunkCr & ~through) != 0;
        }
        // Only the brace option looks back at braces, high bytes and carriage
        // returns.
        if constexpr (Braces) {
            lastBrace_ = behind[-1] == '{' || behind[-1] == '}';
            beforeLastBrace_ = behind[-2] == '{' || behind[-2] == '}';
            lastHigh_ = static_cast<unsigned char>(behind[-1]) >= 0x80;
            lastCr_ = behind[-1] == '\r';
        }
        return at;
    }

    TCountOptions options_;
    Machine machine_;
    const uint16_t* table_;
    const TPlainIncrements* plainIncrements_ = PlainIncrements();
    const TSplitTable* splitTable_ = SplitTable();
    const bool* needsBytes_ = NeedsBytesTable();
    TMachineState state_;
    TMachineState lineStartState_;
    std::string word_; // what the current line's start needs besides its state
    uint64_t tallies_ = 0;
    TLineCounts counts_;
    TKeptLine carry_; // the current line's bytes from earlier blocks, or its long line
    const char* lineStart_ = nullptr; // where the current line starts in this block
    bool pendingRun_ = false;         // the run before the next event holds a byte so far
    bool pendingText_ = false;        // ... and one other than a blank
    bool lineSuspect_;                // the current line must be classified from its bytes
    bool lineHasBytes_ = false;       // the current line holds a byte other than CR
    bool ended_ = false;
    // What the last two bytes before the current chunk were.
    bool lastBrace_ = false, beforeLastBrace_ = false, lastCr_ = false, lastHigh_ = false;
};
