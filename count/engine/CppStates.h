#pragma once

#include <cstddef>
#include <cstdint>

#include "count/engine/CppScan.h"
#include "count/engine/LineMachine.h"

// What the C/C++ machine knows of a line, and how it packs that into its
// states (TMachineState).

namespace CppState {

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
constexpr TMachineState FirstRaw = 18, Count = 22;
constexpr TMachineState First[] = {0, 4, 6, 10, 14, FirstRaw};
static_assert(FirstRaw + 4 == Count);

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
    if (s >= Count) return {};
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

} // namespace CppState
