#include "count/engine/CppMachine.h"

#include "count/engine/CppClassifier.h"

namespace {

enum class Scan : uint8_t {
    Outside,     // no comment open
    InBlock,     // inside a block comment
    LineComment, // after "//": nothing more of the line matters
};

struct TLine {
    Scan scan = Scan::Outside;
    bool code = false;           // code seen on this line
    bool commented = false;      // the line began in, opened or closed a comment
    bool stopAfterBrace = false; // the "//" that stopped the scan comes right after a brace
};

constexpr TMachineState Pack(TLine l) {
    return static_cast<TMachineState>(static_cast<unsigned>(l.scan) | l.code << 2 |
                                      l.commented << 3 | l.stopAfterBrace << 4);
}

constexpr TLine Unpack(TMachineState s) {
    return {static_cast<Scan>(s & 3), (s >> 2 & 1) != 0, (s >> 3 & 1) != 0, (s >> 4 & 1) != 0};
}

constexpr TLine LineStart(bool inBlock) {
    TLine l;
    if (inBlock) {
        l.scan = Scan::InBlock;
        l.commented = true;
    }
    return l;
}

// The rules of CppClassifier.h as transitions: a run of text is code outside
// a comment; MarkA is "//" (LineComment stands for the scanner's stop),
// MarkB "/*", MarkC "*/"; commented is what the scanner's ClosedHere and
// InBlock tell at the line end.
constexpr TMachineStep Step(TMachineState state, RunKind run, EventKind event, bool afterBrace) {
    TLine l = Unpack(state);
    if (l.scan == Scan::LineComment) {
        if (event != EventKind::LineEnd) return {Pack(l), LineClass::None};
    } else if (run == RunKind::Text && l.scan == Scan::Outside) {
        l.code = true;
    }
    switch (event) {
    case EventKind::MarkA: // "//"
        if (l.scan != Scan::LineComment) {
            l.scan = Scan::LineComment;
            l.commented = true;
            l.stopAfterBrace = afterBrace;
        }
        break;
    case EventKind::MarkB: // "/*"
        l.scan = Scan::InBlock;
        l.commented = true;
        break;
    case EventKind::MarkC: // "*/"
        if (l.scan == Scan::InBlock)
            l.scan = Scan::Outside;
        else
            l.code = true;
        break;
    case EventKind::LineEnd: {
        const bool braceAtStop = l.scan == Scan::LineComment ? l.stopAfterBrace : afterBrace;
        return {Pack(LineStart(l.scan == Scan::InBlock)),
                ClassOfLine(l.code, l.commented, braceAtStop)};
    }
    case EventKind::ChunkEnd:
        break;
    }
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable CppTable = BuildMachineTable(Step);
static_assert(PlainLinesKeep(CppTable, Pack(LineStart(false))) &&
              PlainLinesKeep(CppTable, Pack(LineStart(true))));
static_assert(RunsJoinAcrossChunks(CppTable));

} // namespace

TMachineState TCppMachine::LineStartState(bool inside) {
    return Pack(LineStart(inside));
}

bool TCppMachine::StartsInside(TMachineState lineStart) {
    return Unpack(lineStart).scan == Scan::InBlock;
}

const TMachineTable& TCppMachine::Table() {
    return CppTable;
}

TMachineStep TCppMachine::Reclassify(std::string_view line, TMachineState lineStart) const {
    TCountOptions options;
    options.Brace = brace_;
    const auto [lineClass, inBlock] =
        TCppClassifier::ClassifyOne(options, line, Unpack(lineStart).scan == Scan::InBlock);
    return {Pack(LineStart(inBlock)), lineClass};
}
