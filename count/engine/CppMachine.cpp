#include "count/engine/CppMachine.h"

#include <utility>

#include "count/engine/CppClassifier.h"

namespace {

enum class Scan : uint8_t {
    Outside,     // no comment or literal open
    InBlock,     // inside a block comment
    LineComment, // after "//": nothing more of the line matters
    InString,    // inside a string literal
    InChar,      // inside a character literal
    InRaw,       // inside a raw string literal: the line is classified from its bytes
};

struct TLine {
    Scan scan = Scan::Outside;
    bool code = false;           // code seen on this line
    bool commented = false;      // the line began in, opened or closed a comment
    bool stopAfterBrace = false; // the "//" that stopped the scan comes right after a brace
};

// Each scan has the states its flags can take: inside a block comment or a
// line comment the line touched a comment, and only the "//" of a line
// comment has a brace before it. 22 states in all.
constexpr TMachineState First[] = {0, 4, 6, 10, 14, 18};

constexpr TMachineState Pack(TLine l) {
    const auto scan = static_cast<std::size_t>(l.scan);
    switch (l.scan) {
    case Scan::InBlock:
        return static_cast<TMachineState>(First[scan] + l.code);
    case Scan::LineComment:
        return static_cast<TMachineState>(First[scan] + l.code + 2 * l.stopAfterBrace);
    default:
        return static_cast<TMachineState>(First[scan] + l.code + 2 * l.commented);
    }
}

constexpr TLine Unpack(TMachineState s) {
    if (s >= 22) return {};
    std::size_t scan = 5;
    while (First[scan] > s)
        --scan;
    const int local = s - First[scan];
    TLine l{static_cast<Scan>(scan), (local & 1) != 0, (local & 2) != 0, false};
    if (l.scan == Scan::InBlock) {
        l.commented = true;
    } else if (l.scan == Scan::LineComment) {
        l.stopAfterBrace = l.commented;
        l.commented = true;
    }
    return l;
}

constexpr TLine LineStart(uint8_t start) {
    switch (start) {
    case CppStart::InBlock:
        return {Scan::InBlock, false, true, false};
    case CppStart::InString:
        return {Scan::InString};
    case CppStart::InChar:
        return {Scan::InChar};
    case CppStart::InRaw:
        return {Scan::InRaw};
    default:
        return {};
    }
}

constexpr bool InLiteral(Scan scan) {
    return scan == Scan::InString || scan == Scan::InChar || scan == Scan::InRaw;
}

// Where the line after one that ends in this scan starts.
constexpr uint8_t NextStart(Scan scan, bool escaped) {
    switch (scan) {
    case Scan::InBlock:
        return CppStart::InBlock;
    case Scan::InRaw:
        return CppStart::InRaw;
    case Scan::InString:
        return escaped ? CppStart::InString : CppStart::Outside;
    case Scan::InChar:
        return escaped ? CppStart::InChar : CppStart::Outside;
    default:
        return CppStart::Outside;
    }
}

// The rules of CppScan.h as transitions: a run of text is code outside a
// comment; MarkA is "//" (LineComment stands for the scanner's stop), MarkB
// "/*", MarkC "*/", MarkD '"', MarkE "'" and MarkF "'" after a hex digit.
constexpr TMachineStep Step(TMachineState state, RunKind run, EventKind event, bool afterBrace) {
    TLine l = Unpack(state);
    if (l.scan == Scan::LineComment) {
        if (!IsLineEnd(event)) return {Pack(l), LineClass::None};
    } else if (run == RunKind::Text && l.scan != Scan::InBlock) {
        l.code = true;
    }
    // In a literal every mark is text of the literal, but its closing quote.
    const bool literalText = InLiteral(l.scan) && !IsLineEnd(event) && event != EventKind::ChunkEnd;
    switch (event) {
    case EventKind::MarkA: // "//"
        if (l.scan == Scan::Outside) {
            l.scan = Scan::LineComment;
            l.commented = true;
            l.stopAfterBrace = afterBrace;
        }
        break;
    case EventKind::MarkB: // "/*"
        if (l.scan == Scan::Outside) {
            l.scan = Scan::InBlock;
            l.commented = true;
        }
        break;
    case EventKind::MarkC: // "*/"
        if (l.scan == Scan::InBlock)
            l.scan = Scan::Outside;
        else
            l.code = true;
        break;
    case EventKind::MarkD: // '"'
        if (l.scan == Scan::Outside) {
            l.scan = Scan::InString;
            l.code = true;
        } else if (l.scan == Scan::InString) {
            l.scan = Scan::Outside;
        }
        break;
    case EventKind::MarkE: // "'"
    case EventKind::MarkF: // "'" after a hex digit
        if (l.scan == Scan::Outside) {
            l.code = true;
            if (event == EventKind::MarkE) l.scan = Scan::InChar;
        } else if (l.scan == Scan::InChar) {
            l.scan = Scan::Outside;
        }
        break;
    case EventKind::LineEnd:
    case EventKind::LineEndEscaped: {
        const bool braceAtStop = l.scan == Scan::LineComment ? l.stopAfterBrace : afterBrace;
        const uint8_t next = NextStart(l.scan, event == EventKind::LineEndEscaped);
        return {Pack(LineStart(next)), ClassOfLine(l.code, l.commented, braceAtStop)};
    }
    case EventKind::ChunkEnd:
        break;
    }
    if (literalText) l.code = true;
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable CppTable = BuildMachineTable(Step);
static_assert(PlainLinesKeepAfterLineEnds(CppTable));
static_assert(RunsJoinAcrossChunks(Step));
static_assert([] {
    for (TMachineState s = 0; s < 22; ++s) {
        if (Pack(Unpack(s)) != s) return false;
    }
    return true;
}());

// The scans the marks move between, for counting lines by regions (a raw
// string's lines are always classified from their bytes).
constexpr TRegionMachine BuildRegions() {
    TRegionMachine r{};
    for (std::size_t scan = 0; scan < RegionScans; ++scan) {
        for (int e = 0; e < EventKinds; ++e)
            r.Steps[scan * EventKinds + static_cast<std::size_t>(e)].Next =
                static_cast<uint8_t>(scan);
    }
    auto set = [&](Scan from, EventKind event, Scan to, uint8_t actions = 0) {
        r.Steps[static_cast<std::size_t>(from) * EventKinds + static_cast<std::size_t>(event)] = {
            static_cast<uint8_t>(to), actions};
    };
    for (EventKind end : {EventKind::LineEnd, EventKind::LineEndEscaped}) {
        set(Scan::LineComment, end, Scan::Outside, ClosesBeforeMark);
        const bool escaped = end == EventKind::LineEndEscaped;
        set(Scan::InString, end, escaped ? Scan::InString : Scan::Outside);
        set(Scan::InChar, end, escaped ? Scan::InChar : Scan::Outside);
    }
    set(Scan::Outside, EventKind::MarkA, Scan::LineComment, OpensRegion | StopsLine);
    set(Scan::Outside, EventKind::MarkB, Scan::InBlock, OpensRegion);
    set(Scan::InBlock, EventKind::MarkC, Scan::Outside, ClosesAfterMark);
    set(Scan::Outside, EventKind::MarkD, Scan::InString);
    set(Scan::InString, EventKind::MarkD, Scan::Outside);
    set(Scan::Outside, EventKind::MarkE, Scan::InChar);
    set(Scan::InChar, EventKind::MarkE, Scan::Outside);
    set(Scan::InChar, EventKind::MarkF, Scan::Outside);
    r.InComment[static_cast<std::size_t>(Scan::InBlock)] = true;
    r.InComment[static_cast<std::size_t>(Scan::LineComment)] = true;
    for (std::size_t s = 0; s < MachineStates; ++s) {
        const TLine l = Unpack(static_cast<TMachineState>(s));
        r.LineOf[s] = {static_cast<uint8_t>(l.scan), l.code, l.commented, l.stopAfterBrace};
    }
    for (std::size_t scan = 0; scan <= static_cast<std::size_t>(Scan::InRaw); ++scan) {
        for (int bits = 0; bits < 8; ++bits) {
            TLine l{static_cast<Scan>(scan), (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
            if (l.scan == Scan::InBlock || l.scan == Scan::LineComment) l.commented = true;
            if (l.scan != Scan::LineComment) l.stopAfterBrace = false;
            r.StateOf[scan * 8 + static_cast<std::size_t>(bits)] = Pack(l);
        }
    }
    return r;
}

constexpr TRegionMachine CppRegions = BuildRegions();
static_assert(RegionsFollowSteps(Step, CppRegions, 22));

} // namespace

const TRegionMachine& TCppMachine::Regions() {
    return CppRegions;
}

TMachineState TCppMachine::LineStartState(uint8_t start) {
    return Pack(LineStart(start));
}

uint8_t TCppMachine::StartOf(TMachineState lineStart) {
    const TLine l = Unpack(lineStart);
    return NextStart(l.scan, true);
}

bool TCppMachine::NeedsBytes(TMachineState lineStart) {
    return Unpack(lineStart).scan == Scan::InRaw;
}

const TMachineTable& TCppMachine::Table() {
    return CppTable;
}

TMachineStep TCppMachine::Reclassify(std::string_view line, TMachineState lineStart,
                                     std::string& word) const {
    TCountOptions options;
    options.Brace = brace_;
    TLineEnd end =
        TCppClassifier::ClassifyOne(options, line, {StartOf(lineStart), std::move(word)});
    word = std::move(end.Next.Word);
    return {Pack(LineStart(end.Next.State)), end.Class};
}
