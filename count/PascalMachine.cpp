#include "count/PascalMachine.h"

#include "count/PascalClassifier.h"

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

// The per-line rules:
//  1. blanks change nothing;
//  2. "{" opens a comment (braces do not nest);
//  3. inside a comment "}" closes it, and nothing else there is code;
//  4. any other byte outside a comment, "}" too, is code.
// At the line end, first rule that applies: code makes the line executable; a
// line that touched a comment is a comment; any other line is not counted.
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
    case EventKind::LineEnd: {
        LineClass lineClass = LineClass::None;
        if (l.code)
            lineClass = LineClass::Executable;
        else if (l.commented)
            lineClass = LineClass::Comment;
        return {Pack(LineStart(l.inBrace)), lineClass};
    }
    case EventKind::MarkC:
    case EventKind::ChunkEnd:
        break;
    }
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable PascalTable = BuildMachineTable(Step);

} // namespace

const TMachineTable& TPascalMachine::Table() {
    return PascalTable;
}

TMachineStep TPascalMachine::Reclassify(std::string_view line, TMachineState lineStart) const {
    using State = TPascalClassifier::State;
    TPascalClassifier classifier(TCountOptions{},
                                 Unpack(lineStart).inBrace ? State::InBrace : State::Outside);
    const LineClass lineClass = classifier.Classify(line);
    return {Pack(LineStart(classifier.CurrentState() == State::InBrace)), lineClass};
}
