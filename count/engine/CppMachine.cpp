#include "count/engine/CppMachine.h"

#include <bit>
#include <utility>

#include "count/engine/CppClassifier.h"
#include "count/engine/CppStates.h"

namespace {

using namespace CppState;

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
    for (TMachineState s = 0; s < CppState::Count; ++s) {
        if (Pack(Unpack(s)) != s) return false;
    }
    return true;
}());

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsIdentifierByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

// The apostrophes right after a hex digit, but for "u8'": outside a literal
// they are digit separators.
uint64_t TCppMachine::AfterHexDigits(const char* data, int before, uint64_t apostrophes) const {
    uint64_t separators = 0;
    for (uint64_t rest = apostrophes; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const char b1 = Behind(data, before, i, 1);
        if (IsHexDigit(b1) && !(b1 == '8' && Behind(data, before, i, 2) == 'u'))
            separators |= uint64_t{1} << i;
    }
    return separators;
}

// Of quotes right after an R, those whose R may begin a raw string: one whose
// byte before is no identifier byte or may be a prefix (L, u, U, u8).
uint64_t TCppMachine::RawStringCandidates(const char* data, int before, uint64_t quotes) const {
    uint64_t candidates = 0;
    for (uint64_t rest = quotes; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const char b2 = Behind(data, before, i, 2);
        if (!IsIdentifierByte(b2) || b2 == 'L' || b2 == 'u' || b2 == 'U' || b2 == '8')
            candidates |= uint64_t{1} << i;
    }
    return candidates;
}

TMachineState TCppMachine::LineStartState(uint8_t start) {
    return Pack(LineStart(start));
}

uint8_t TCppMachine::StartOf(TMachineState lineStart) {
    const TLine l = Unpack(lineStart);
    return NextStart(l.scan, true);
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
