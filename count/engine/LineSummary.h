#pragma once

#include <string_view>

#include "text/Blank.h"

// What the line splitter learnt about one line on its way, so that most lines
// are classified without being scanned again.
struct TLineSummary {
    bool NonBlank = false; // some byte other than space or tab
};

inline TLineSummary SummaryOf(std::string_view line) {
    for (char c : line) {
        if (!IsBlank(c)) return {true};
    }
    return {false};
}
