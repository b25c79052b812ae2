#include "count/CppMachine.h"

#include "count/CppClassifier.h"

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

// The per-line rules, token by token:
//  1. blanks change nothing; any other text outside a comment is code, a "/"
//     or "*" of no token too;
//  2. "//" stops the scan in any state; its first "/" is the stop;
//  3. "/*" opens a block comment (inside one it changes nothing);
//  4. "*/" closes a block comment; outside one it is code.
// At the line end, first rule that applies: code makes the line other when the
// byte before the stop (the "//" or the line end) is a brace and the brace
// option is on, else executable; a line that touched a comment is a comment;
// any other line is not counted.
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
        LineClass lineClass = LineClass::None;
        if (l.code)
            lineClass = braceAtStop ? LineClass::Other : LineClass::Executable;
        else if (l.commented)
            lineClass = LineClass::Comment;
        return {Pack(LineStart(l.scan == Scan::InBlock)), lineClass};
    }
    case EventKind::ChunkEnd:
        break;
    }
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable CppTable = BuildMachineTable(Step);

} // namespace

const TMachineTable& TCppMachine::Table() {
    return CppTable;
}

TMachineStep TCppMachine::Reclassify(std::string_view line, TMachineState lineStart) const {
    using State = TCppClassifier::State;
    TCountOptions options;
    options.Brace = brace_;
    const bool inBlock = Unpack(lineStart).scan == Scan::InBlock;
    TCppClassifier classifier(options, inBlock ? State::InBlock : State::Outside);
    const LineClass lineClass = classifier.Classify(line);
    return {Pack(LineStart(classifier.CurrentState() == State::InBlock)), lineClass};
}
