#include "count/engine/ClassifiedLines.h"

#include "count/engine/TextCounter.h"
#include "text/TextMode.h"

namespace {

// The class of the one line whose counting took counts from before to after.
LineClass ClassAdded(const TLineCounts& before, const TLineCounts& after) {
    if (after.Executable != before.Executable) return LineClass::Executable;
    if (after.Comment != before.Comment) return LineClass::Comment;
    if (after.Other != before.Other) return LineClass::Other;
    return LineClass::None;
}

} // namespace

std::vector<TClassifiedLine> ClassifyLines(std::string_view bytes, int16_t code,
                                           const TCountOptions& options) {
    // The text's own counter, fed one line at a time: whatever its language's
    // machine, the count it adds for a line is that line's class, exactly as
    // in a count of the whole text (a counter counts the same in blocks of
    // any size).
    TTextCounter counter(code, options);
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
