#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/LineClass.h"
#include "base/LineCounts.h"
#include "count/engine/Classifier.h"
#include "count/engine/CountOptions.h"
#include "text/TextMode.h"

// One line of a text as a count sees it: where its bytes stand in the text
// (carriage returns included, the line feed not) and its class.
struct TClassifiedLine {
    std::size_t Begin = 0;
    std::size_t Size = 0;
    LineClass Class = LineClass::None;
};

// The class of the one line whose counting took counts from before to after.
inline LineClass ClassAdded(const TLineCounts& before, const TLineCounts& after) {
    if (after.Executable != before.Executable) return LineClass::Executable;
    if (after.Comment != before.Comment) return LineClass::Comment;
    if (after.Other != before.Other) return LineClass::Other;
    return LineClass::None;
}

// Every line of a whole text (a file's bytes) as counter counts it, each
// with the class a count gives it: the counter, fed one line at a time, adds
// for a line exactly that line's class (a counter counts the same in blocks
// of any size). The same lines as a count (text mode: Ctrl-Z ends the text,
// a last line without a line feed is a line, one of carriage returns only is
// none), so the classes added up are the text's counts. Empty when the
// counter fails.
template <class Counter>
std::vector<TClassifiedLine> ClassifyLinesWith(Counter& counter, std::string_view bytes) {
    bool ended = false;
    const std::string_view text = BeforeCtrlZ(bytes, ended);
    std::vector<TClassifiedLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t lineFeed = text.find('\n', begin);
        const bool last = lineFeed == std::string_view::npos;
        const std::size_t end = last ? text.size() : lineFeed;
        const TLineCounts before = counter.CountsSoFar();
        if (!counter.Feed(text.substr(begin, end - begin + (last ? 0 : 1))) && !last) return {};
        const TLineCounts after = last ? counter.Finish() : counter.CountsSoFar();
        const std::string_view raw = text.substr(begin, end - begin);
        // A last line of carriage returns alone is no line.
        if (!last || raw.find_first_not_of('\r') != std::string_view::npos)
            lines.push_back({begin, raw.size(), ClassAdded(before, after)});
        begin = end + 1;
    }
    return lines;
}

// ClassifyLinesWith a classifier of the four languages.
std::vector<TClassifiedLine> ClassifyLines(std::string_view bytes, TClassifier classifier,
                                           const TCountOptions& options);
