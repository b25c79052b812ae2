/*
 * Checks TTextCounter against a simple reference: LineByLine splits the text with TextModeLines
 * and classifies each line by itself, while Counted feeds the same text in blocks. The test builds
 * one long body, moves it along behind a first line of growing length, and requires equal counts
 * from both ways for the assembly and BASIC classifiers.
 */
#include "count/engine/TextCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "count/engine/AsmClassifier.h"
#include "count/engine/BasicClassifier.h"
#include "tests/count/TextModeLines.h"

// The assembly and BASIC counters match the words of a few kilobytes of
// chunks together after them: words at every place around those stretches,
// in chunks with and without carriage returns, in texts counted whole and in
// blocks, count as the lines classified one by one.

namespace {

template <class Classifier>
TLineCounts LineByLine(std::string_view text, const TCountOptions& options) {
    const Classifier classifier(options);
    TLineCounts counts;
    for (const std::string& line : TextModeLines(text))
        counts.Add(classifier.Classify(line));
    return counts;
}

// The block size must be above zero or the loop would not advance; a size equal to the text's
// gives a single Feed.
TLineCounts Counted(TClassifier classifier, const TCountOptions& options, std::string_view text,
                    std::size_t block) {
    TTextCounter counter(classifier, options);
    for (std::size_t at = 0; at < text.size(); at += block)
        counter.Feed(text.substr(at, block));
    return counter.Finish();
}

TEST(LineStartCounter, WordsAroundEveryStretchCountAsLineByLine) {
    const std::string lines[] = {"\tdc.w 1\n", "\tdb 2\r\n", "\t.data\n", "lbl\tds.b 4\n",
                                 "\tdcb\n",    "d\n",        "\tDC\r\n",  "\tmove.l d0,d1\n",
                                 "* c\n",      "REM x\n",    "\trem\n",   "R\rEM\n",
                                 "\td\rc 1\n", "\t\tdq\n"};
    std::string body;
    for (std::size_t i = 0; body.size() < 9000; ++i)
        body += lines[(i * 5 + i / 7) % std::size(lines)];
    std::vector<TCountOptions> options;
    for (int bits = 0; bits < 4; ++bits) {
        for (int dialect = 0; dialect < DialectCount; ++dialect)
            options.push_back(MakeCountOptions(false, bits & 1, bits & 2, dialect));
    }
    // The body starts at offsets 1 to 160, one byte further each round.
    for (std::size_t shift = 0; shift < 160; ++shift) {
        const std::string text = std::string(shift, 'y') + "\n" + body;
        for (const TCountOptions& o : options) {
            const TLineCounts asmLines = LineByLine<TAsmClassifier>(text, o);
            const TLineCounts basicLines = LineByLine<TBasicClassifier>(text, o);
            // The text has between 9001 and 9173 bytes, so these sizes give one, three and ten
            // blocks.
            for (std::size_t block : {text.size(), std::size_t{4099}, std::size_t{1000}}) {
                ASSERT_EQ(Counted(TClassifier::Asm, o, text, block), asmLines)
                    << "shift " << shift << " block " << block;
                ASSERT_EQ(Counted(TClassifier::Basic, o, text, block), basicLines)
                    << "shift " << shift << " block " << block;
            }
        }
    }
}

} // namespace
