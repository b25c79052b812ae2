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

TMarkMasks TCppMachine::Marks(const TChunkView& chunk) {
    const uint64_t slash = Matches(chunk.Bytes, '/') & chunk.Valid;
    const uint64_t star = Matches(chunk.Bytes, '*') & chunk.Valid;
    const uint64_t marks = slash | star;
    // Bit i says what byte i - 1 (or i - 2) is, bytes of earlier chunks too.
    const uint64_t slash1 = slash << 1 | uint64_t{lastSlash_};
    const uint64_t star1 = star << 1 | uint64_t{lastStar_};
    const uint64_t marks2 =
        marks << 2 | uint64_t{lastSlash_ || lastStar_} << 1 | uint64_t{beforeLastMark_};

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

TMachineStep TCppMachine::Reclassify(std::string_view line, TMachineState lineStart) const {
    using State = TCppClassifier::State;
    TCountOptions options;
    options.Brace = brace_;
    const bool inBlock = Unpack(lineStart).scan == Scan::InBlock;
    TCppClassifier classifier(options, inBlock ? State::InBlock : State::Outside);
    const LineClass lineClass = classifier.Classify(line);
    return {Pack(LineStart(classifier.CurrentState() == State::InBlock)), lineClass};
}
