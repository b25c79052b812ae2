#include "count/engine/PascalMachine.h"

#include "count/engine/PascalClassifier.h"

namespace {

enum class Scan : uint8_t {
    Outside,  // no comment or string open
    InBrace,  // inside a "{" comment
    InParen,  // inside a "(*" comment
    InString, // inside a string
};

struct TLine {
    Scan scan = Scan::Outside;
    bool code = false;      // code seen on this line
    bool commented = false; // the line began in, opened or closed a comment
};

constexpr TMachineState Pack(TLine l) {
    return static_cast<TMachineState>(static_cast<unsigned>(l.scan) | l.code << 2 |
                                      l.commented << 3);
}

constexpr TLine Unpack(TMachineState s) {
    return {static_cast<Scan>(s & 3), (s >> 2 & 1) != 0, (s >> 3 & 1) != 0};
}

constexpr TLine LineStart(uint8_t start) {
    if (start == PascalStart::InBrace) return {Scan::InBrace, false, true};
    if (start == PascalStart::InParen) return {Scan::InParen, false, true};
    return {};
}

constexpr uint8_t NextStart(Scan scan) {
    if (scan == Scan::InBrace) return PascalStart::InBrace;
    if (scan == Scan::InParen) return PascalStart::InParen;
    return PascalStart::Outside;
}

// The rules of PascalScan.h as transitions: a run of text is code outside a
// comment; MarkA is "{", MarkB "}", MarkC "'", MarkD "(*" and MarkE "*)".
constexpr TMachineStep Step(TMachineState state, RunKind run, EventKind event, bool) {
    TLine l = Unpack(state);
    const bool outside = l.scan == Scan::Outside || l.scan == Scan::InString;
    if (run == RunKind::Text && outside) l.code = true;
    if (IsLineEnd(event))
        return {Pack(LineStart(NextStart(l.scan))), ClassOfLine(l.code, l.commented)};
    switch (event) {
    case EventKind::MarkA:
    case EventKind::MarkD:
        if (l.scan == Scan::Outside) {
            l.scan = event == EventKind::MarkA ? Scan::InBrace : Scan::InParen;
            l.commented = true;
        }
        break;
    case EventKind::MarkB:
        if (l.scan == Scan::InBrace) l.scan = Scan::Outside;
        break;
    case EventKind::MarkE:
        if (l.scan == Scan::InParen) l.scan = Scan::Outside;
        break;
    case EventKind::MarkC:
        if (l.scan == Scan::Outside)
            l.scan = Scan::InString;
        else if (l.scan == Scan::InString)
            l.scan = Scan::Outside;
        break;
    default:
        break;
    }
    // Outside a comment every mark but the one that opens a comment is code.
    if (outside && l.scan != Scan::InBrace && l.scan != Scan::InParen &&
        event != EventKind::ChunkEnd)
        l.code = true;
    return {Pack(l), LineClass::None};
}

constexpr TMachineTable PascalTable = BuildMachineTable(Step);
static_assert(PlainLinesKeepAfterLineEnds(PascalTable));
static_assert(RunsJoinAcrossChunks(Step));

} // namespace

TMachineState TPascalMachine::LineStartState(uint8_t start) {
    return Pack(LineStart(start));
}

uint8_t TPascalMachine::StartOf(TMachineState lineStart) {
    return NextStart(Unpack(lineStart).scan);
}

const TMachineTable& TPascalMachine::Table() {
    return PascalTable;
}

TMachineStep TPascalMachine::Reclassify(std::string_view line, TMachineState lineStart,
                                        std::string& word) const {
    const TLineEnd end =
        TPascalClassifier::ClassifyOne(TCountOptions{}, line, {StartOf(lineStart), {}});
    word.clear();
    return {Pack(LineStart(end.Next.State)), end.Class};
}
