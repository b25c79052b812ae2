#pragma once

#include <cstdint>
#include <string_view>

// The two delimiter bytes a classifier cares most about; the line splitter
// notes while it looks for line ends whether a line holds them, so that most
// lines are classified without being scanned again.
struct TLineMarks {
    char First;
    char Second;
};

// What the splitter learnt about one line on its way.
struct TLineSummary {
    bool NonBlank = false; // some byte other than space or tab
    bool First = false;    // the first mark occurs
    bool Second = false;   // the second mark occurs
};

inline TLineSummary SummaryOf(std::string_view line, TLineMarks marks) {
    TLineSummary s;
    for (char c : line) {
        s.NonBlank |= c != ' ' && c != '\t';
        s.First |= c == marks.First;
        s.Second |= c == marks.Second;
    }
    return s;
}
