#include "count/engine/PascalMachine.h"

#include "count/engine/PascalClassifier.h"

namespace {

struct TLine {
    bool inBrace = false;   // inside a brace comment
    bool code = false;      // code seen on this line
    bool commented = false; // the line began in, opened or closed a comment
};

constexpr TMachineState Pack(TLine l) {
    return static_cast<TMachineState>(l.inBrace | l.code << 1 | l.commented << 2);
}

constexpr TLine Unpack(TMachineState s) {
    return {(s & 1) != 0, (s >> 1 & 1) != 0, (s >> 2 & 1) != 0};
}

constexpr TLine LineStart(bool inBrace) {
    return {inBrace, false, inBrace};
}

// The rules of PascalClassifier.h as transitions: a run of text is code
// outside a comment; MarkA is "{", MarkB "}"; commented is what the scanner's
// ClosedHere and InBrace tell at the line end.
constexpr TMachineStep Step(TMachineState state, RunKind run, EventKind event, bool) {
    TLine l = Unpack(state);
    if (run == RunKind::Text && !l.inBrace) l.code = true;
    switch (event) {
    case EventKind::MarkA:
        l.inBrace = true;
        l.commented = true;
        break;
    case EventKind::MarkB:
        if (l.inBrace)
            l.inBrace = false;
        else
            l.code = true;
        break;
    case EventKind::LineEnd:
        return {Pack(LineStart(l.inBrace)), ClassOfLine(l.code, l.commented)};
    case EventKind::MarkC:
    case EventKind::ChunkEnd:
        break;
    }
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable PascalTable = BuildMachineTable(Step);
static_assert(PlainLinesKeep(PascalTable, Pack(LineStart(false))) &&
              PlainLinesKeep(PascalTable, Pack(LineStart(true))));
static_assert(RunsJoinAcrossChunks(PascalTable));

} // namespace

TMachineState TPascalMachine::LineStartState(bool inside) {
    return Pack(LineStart(inside));
}

bool TPascalMachine::StartsInside(TMachineState lineStart) {
    return Unpack(lineStart).inBrace;
}

const TMachineTable& TPascalMachine::Table() {
    return PascalTable;
}

TMachineStep TPascalMachine::Reclassify(std::string_view line, TMachineState lineStart) const {
    const auto [lineClass, inBrace] =
        TPascalClassifier::ClassifyOne(TCountOptions{}, line, Unpack(lineStart).inBrace);
    return {Pack(LineStart(inBrace)), lineClass};
}
