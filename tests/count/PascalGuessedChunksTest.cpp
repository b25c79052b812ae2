#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "bench/count/corpus/CorpusGenerator.h"
#include "count/engine/PascalChunkCounter.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/TextCounter.h"
#include "tests/count/TextModeLines.h"

// Whole Pascal chunks of ordinary code are counted from spans guessed at
// once and checked; where the check fails they are stepped through mark by
// mark. Either way the counts must be those of the lines one at a time.

namespace {

class TRandom {
public:
    explicit TRandom(uint64_t seed) : state_(seed) {}
    std::size_t Below(std::size_t n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state_ >> 33) % n);
    }

private:
    uint64_t state_;
};

TLineCounts LineByLine(const std::string& text) {
    TPascalClassifier classifier({});
    TLineCounts counts;
    for (const std::string& line : TextModeLines(text))
        counts.Add(classifier.Classify(line));
    return counts;
}

// What a guess must get right or turn down: marks inside strings and
// comments of the other kind, apostrophes in comments, a close with no open,
// doubled quotes and empty strings, strings left open at the line end,
// Shift_JIS lead bytes before braces and quotes (and UTF-8 that shows a line
// is not Shift_JIS), stray carriage returns and a rare Ctrl-Z. The first
// pieces are ordinary code, so that many chunks hold nothing else.
const std::array<std::string, 44> Pieces = {"x := 1;",   " ",
                                            "\t",        "n := n * 2;",
                                            "f(a, b);",  "{ c }",
                                            "(* c *)",   "'a'",
                                            "''",        "'it''s'",
                                            "{",         "}",
                                            "(*",        "*)",
                                            "'",         "(",
                                            "*",         ")",
                                            "'{'",       "'(*'",
                                            "'}'",       "'*)'",
                                            "{ it's }",  "(* don't *)",
                                            "{ (* }",    "(* { *)",
                                            "(* } *)",   "{ *) }",
                                            "(*)",       "(**)",
                                            "*)x",       "\x81{",
                                            "\x81}",     "\x81'",
                                            "\x82\xA0}", "\x82\xA0{",
                                            "\x81\x81}", "\xE3\x81\x82}",
                                            "\xC2{",     "\x95\x5C",
                                            "'\x81}'",   "{ \x81\x7D }",
                                            "\r",        "\x1A"};

std::string RandomPascalText(TRandom& r) {
    std::string text;
    const std::size_t lines = 5 + r.Below(80);
    // Mostly the first pieces, so that many chunks hold none of the rare.
    const std::size_t common = r.Below(2) == 0 ? 10 : Pieces.size() - 2;
    for (std::size_t i = 0; i < lines; ++i) {
        // Runs that move what follows across chunk boundaries.
        if (r.Below(4) == 0) text.append(r.Below(70), r.Below(2) ? ' ' : 'y');
        for (std::size_t k = r.Below(9); k > 0; --k) {
            const std::size_t rare = r.Below(40) == 0 ? Pieces.size() : Pieces.size() - 2;
            text += Pieces[r.Below(r.Below(6) == 0 ? rare : common)];
        }
        if (r.Below(12) != 0) text += r.Below(4) == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST(PascalGuessedChunks, RandomTextsInRandomBlocksAgreeWithLineByLine) {
    TRandom r(1970);
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomPascalText(r);
        const TLineCounts expected = LineByLine(text);
        for (TScanWidth width : TTextCounter::ScanWidths()) {
            const std::string where =
                "round " + std::to_string(round) + " width " + std::to_string(int(width));
            TTextCounter whole(TClassifier::Pascal, {}, {}, width);
            whole.Feed(text);
            ASSERT_EQ(whole.Finish(), expected) << where;
            TTextCounter fed(TClassifier::Pascal, {}, {}, width);
            for (std::size_t at = 0; at < text.size();) {
                // Short blocks, blocks of whole chunks and long ones.
                const std::size_t size = r.Below(3) == 0   ? 1 + r.Below(4)
                                         : r.Below(2) == 0 ? 64 * (1 + r.Below(4))
                                                           : 1 + r.Below(700);
                if (!fed.Feed(std::string_view(text).substr(at, size))) break;
                at += size;
            }
            ASSERT_EQ(fed.Finish(), expected) << where << " in blocks";
        }
    }
}

// Runs of bytes that may lead a Shift_JIS pair right before a brace, moved
// over every chunk boundary: the run's length decides whether the brace ends
// a pair, so a run going on from the chunk before is read on there, and a
// run that is good UTF-8 ("\xE3\x81\x81", three such bytes) leaves the brace
// a brace. A line of high bytes before them keeps the chunks before from
// being all ASCII, whole runs longer than a chunk reach back past them, and
// each text is counted whole and in blocks of 64 to 192 bytes, which leave
// no chunk before in the block.
TEST(PascalGuessedChunks, LeadByteRunsAcrossChunkBoundaries) {
    for (const char* lead : {"\x81", "\xE0", "\xE0\x81", "\xE3\x81\x81"}) {
        for (int run : {1, 2, 3, 4, 70}) {
            std::string leads;
            for (int i = 0; i < run; ++i)
                leads += lead;
            // Nothing else in the brace's chunk tells a wrong reading.
            const std::string bodies[] = {"{ " + leads + "} x := 1;\ny;\n",
                                          "x " + leads + "{ z\n" + std::string(128, ' ') + "}\n"};
            for (std::size_t shift = 0; shift < 64 * std::size(bodies); ++shift) {
                const std::string text = "x \xE3\x81\x82 \x82\xA0\n" +
                                         std::string(shift % 64, 'y') + "\n" + bodies[shift / 64] +
                                         std::string(128, ' ');
                const TLineCounts expected = LineByLine(text);
                const std::string where = "run " + std::to_string(run) + " of " +
                                          std::to_string(static_cast<unsigned char>(lead[0])) +
                                          " shift " + std::to_string(shift);
                TTextCounter whole(TClassifier::Pascal, {});
                whole.Feed(text);
                ASSERT_EQ(whole.Finish(), expected) << where;
                TTextCounter fed(TClassifier::Pascal, {});
                for (std::size_t at = 0; at < text.size(); at += 64 + shift % 129)
                    fed.Feed(std::string_view(text).substr(at, 64 + shift % 129));
                ASSERT_EQ(fed.Finish(), expected) << where << " in blocks";
            }
        }
    }
}

// The bench corpus and one of whole chunks of each random text: nearly
// every whole chunk is guessed, not stepped through.
TEST(PascalGuessedChunks, TakeNearlyEveryChunkOfTheBenchCorpus) {
    const std::string corpus = GenerateCorpus(lcPascal, 1 << 20);
    TPascalChunkCounter<> counter({});
    counter.Feed(corpus);
    EXPECT_EQ(counter.Finish(), LineByLine(corpus));
    const std::size_t chunks = corpus.size() / 64;
    EXPECT_LT(counter.ExactChunks() * 50, chunks) << counter.ExactChunks() << " of " << chunks;
}

} // namespace
