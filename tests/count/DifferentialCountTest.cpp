#include "count/engine/TextCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/LineCount.h"
#include "count/engine/AsmClassifier.h"
#include "count/engine/BasicClassifier.h"
#include "count/engine/ChunkCounter.h"
#include "count/engine/ClassifiedLines.h"
#include "count/engine/CppClassifier.h"
#include "count/engine/CppMachine.h"
#include "count/engine/LongLine.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/PieceCount.h"
#include "lang/Languages.h"
#include "tests/common/TempDir.h"
#include "tests/count/TextModeLines.h"
#include "text/TextMode.h"

// The counting of whole texts is tuned for speed; here it must agree, text by
// text and option by option, with classifying the text's lines one at a time
// the plain way.

namespace {

class TRandom {
public:
    explicit TRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    uint64_t state_;
};

// Pieces that matter to some classifier, and the bytes that might fool one:
// Shift_JIS pairs whose second byte is a brace or backslash, a lone lead
// byte, UTF-8 characters (whole and cut), stray carriage returns, quotes,
// backslashes and raw strings' ends.
const std::array<std::string, 52> Pieces = {
    "x",          "=",
    " ",          "\t",
    "/",          "*",
    "//",         "/*",
    "*/",         "{",
    "}",          ";",
    "'",          "REM",
    "rem",        "dc",
    "DB",         ".data",
    ".SDATA",     "dcb",
    "label",      "\x81\x7B",
    "\x81\x7D",   "\x95\x5C",
    "\x81",       "\xEF\xBC\x8B",
    "\xC2\xB1",   "\xE3\x81",
    "\xB1",       "\r",
    "\x81\r\x7B", "/\r/",
    "*\r/",       "R\rEM",
    "\x82\xA0",   "  ",
    "x = 1; ",    "(*",
    "*)",         "\xE8\xA1\xA8",
    "\"",         "\\",
    "R\"x(",      ")x\"",
    "R\"(",       ")\"",
    "u8'",        "1'",
    "a'",         "(*)",
    "\x95\x5C\"", "\\\"",
};

std::string RandomLine(TRandom& r) {
    std::string line;
    switch (r.Below(20)) {
    case 0:
        return line; // empty
    case 1:
        // Longer than a chunk, with something at its end.
        line.assign(60 + r.Below(200), r.Below(2) ? ' ' : 'y');
        break;
    case 2:
        line.assign(r.Below(3), ' ');
        break;
    default:
        break;
    }
    const std::size_t pieces = r.Below(7);
    for (std::size_t i = 0; i < pieces; ++i)
        line += Pieces[r.Below(Pieces.size())];
    return line;
}

std::string RandomText(TRandom& r, std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += RandomLine(r);
        switch (r.Below(8)) {
        case 0:
            text += "\r\n";
            break;
        case 1:
            text += r.Below(4) == 0 ? "\r\r\n" : "\r\n";
            break;
        default:
            text += "\n";
            break;
        }
    }
    if (r.Below(3) == 0) text += RandomLine(r); // no final line feed
    if (r.Below(5) == 0) text += '\r';          // nor a line after it
    if (r.Below(6) == 0) text.insert(r.Below(text.size() + 1), 1, '\x1A');
    return text;
}

template <class Classifier>
TLineCounts LineByLine(const std::vector<std::string>& lines, const TCountOptions& options) {
    Classifier classifier(options);
    TLineCounts counts;
    for (const std::string& line : lines)
        counts.Add(classifier.Classify(line));
    return counts;
}

TLineCounts LineByLine(LanguageCode code, const std::vector<std::string>& lines,
                       const TCountOptions& options) {
    switch (LanguageOf(code)->Classifier) {
    case TClassifier::Asm:
        return LineByLine<TAsmClassifier>(lines, options);
    case TClassifier::Basic:
        return LineByLine<TBasicClassifier>(lines, options);
    case TClassifier::Cpp:
        return LineByLine<TCppClassifier>(lines, options);
    default:
        return LineByLine<TPascalClassifier>(lines, options);
    }
}

TLineCounts InBlocks(std::string_view text, LanguageCode code, const TCountOptions& options,
                     TRandom& r) {
    TTextCounter counter(LanguageOf(code)->Classifier, options);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t size = r.Below(3) == 0 ? 1 + r.Below(3) : 1 + r.Below(300);
        if (!counter.Feed(text.substr(at, size))) break;
        at += size;
    }
    return counter.Finish();
}

std::vector<TCountOptions> EveryOptionCombination() {
    std::vector<TCountOptions> all;
    for (int bits = 0; bits < 8; ++bits) {
        for (int dialect = 0; dialect < DialectCount; ++dialect)
            all.push_back(MakeCountOptions(bits & 1, bits & 2, bits & 4, dialect));
    }
    return all;
}

constexpr LanguageCode Languages[] = {lcAsm, lcBasic, lcCpp, lcPascal};

// Every start a C/C++ or Pascal line can have (the numbers from 2 on mean
// different things in the two).
const TLineStart Starts[] = {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, "x"}, {4, ""}};

TEST(DifferentialCount, WholeAndBlockFedTextsAgreeWithLineByLine) {
    TRandom r(2024);
    const std::vector<TCountOptions> options = EveryOptionCombination();
    for (int round = 0; round < 60; ++round) {
        const std::string text = RandomText(r, 20 + r.Below(150));
        const std::vector<std::string> lines = TextModeLines(text);
        for (LanguageCode code : Languages) {
            for (const TCountOptions& o : options) {
                const TLineCounts expected = LineByLine(code, lines, o);
                EXPECT_EQ(CountText(text, code, o), expected)
                    << "round " << round << " language " << code << " brace " << o.Brace;
                EXPECT_EQ(InBlocks(text, code, o, r), expected)
                    << "round " << round << " language " << code << " brace " << o.Brace;
            }
        }
    }
}

// The lines a diff compares are the count's lines, each with the class the
// count gives it.
TEST(DifferentialCount, ClassifiedLinesAreTheCountsLines) {
    TRandom r(4711);
    const std::vector<TCountOptions> options = EveryOptionCombination();
    for (int round = 0; round < 40; ++round) {
        const std::string text = RandomText(r, 20 + r.Below(150));
        const std::vector<std::string> lines = TextModeLines(text);
        for (LanguageCode code : Languages) {
            for (const TCountOptions& o : options) {
                const std::vector<TClassifiedLine> classified =
                    ClassifyLines(text, LanguageOf(code)->Classifier, o);
                ASSERT_EQ(classified.size(), lines.size()) << "round " << round;
                TLineCounts counts;
                for (std::size_t i = 0; i < classified.size(); ++i) {
                    std::string line;
                    AppendWithoutCr(line, std::string_view(text).substr(classified[i].Begin,
                                                                        classified[i].Size));
                    EXPECT_EQ(line, lines[i]) << "round " << round << " line " << i;
                    counts.Add(classified[i].Class);
                }
                EXPECT_EQ(counts, CountText(text, code, o))
                    << "round " << round << " language " << code << " brace " << o.Brace;
            }
        }
    }
    EXPECT_TRUE(ClassifyLines("x = 1;\n", TClassifier::Generic, TCountOptions{}).empty());
}

// Files of several read blocks, with lines of every length crossing the
// block boundaries, one of them longer than a block.
TEST(DifferentialCount, FilesOfManyBlocksAgreeWithLineByLine) {
    TRandom r(77);
    std::string text;
    while (text.size() < (1u << 20))
        text += RandomText(r, 200);
    text.erase(std::remove(text.begin(), text.end(), '\x1A'), text.end());
    text.insert(text.size() / 3, std::string(300000, 'x') + "{ /* " + std::string(1000, ' '));
    text += "x \x81\x7B";
    TTempDir dir;
    const std::vector<std::string> lines = TextModeLines(text);
    for (LanguageCode code : Languages) {
        const std::string path = dir.Write("big" + std::to_string(code), text);
        for (const TCountOptions& o : EveryOptionCombination()) {
            const TFileCount result = CountFile(path, code, o);
            EXPECT_FALSE(result.Error);
            EXPECT_EQ(result.Counts, LineByLine(code, lines, o))
                << "language " << code << " brace " << o.Brace;
        }
    }
}

} // namespace

namespace {

// The pieces of a text in memory, handed out in small blocks so that every
// piece's cut falls inside a block somewhere, counted on threads threads (one
// per piece unless given).
TFileCount InPieces(std::string_view text, LanguageCode code, const TCountOptions& options,
                    std::span<const uint64_t> splits, int threads = 0) {
    auto read = [&](uint64_t from, uint64_t to, const TBlockConsumer& consume) {
        to = std::min<uint64_t>(to, text.size());
        for (uint64_t at = from; at < to; at += 37) {
            if (!consume(text.substr(at, std::min<uint64_t>(37, to - at)))) break;
        }
        return std::optional<std::string>();
    };
    return CountInPieces(read, text.size(), LanguageOf(code)->Classifier, options, splits,
                         threads > 0 ? threads : static_cast<int>(splits.size() + 1));
}

TEST(DifferentialCount, PiecesAtAnySplitsAgreeWithTheWholeCount) {
    TRandom r(99);
    const std::vector<TCountOptions> options = EveryOptionCombination();
    for (int round = 0; round < 40; ++round) {
        const std::string text = RandomText(r, 20 + r.Below(300));
        for (LanguageCode code : Languages) {
            for (int set = 0; set < 4; ++set) {
                const TCountOptions& o = options[r.Below(options.size())];
                const TLineCounts expected = CountText(text, code, o);
                std::vector<uint64_t> splits(1 + r.Below(8));
                for (uint64_t& split : splits)
                    split = r.Below(text.size() + 1);
                std::sort(splits.begin(), splits.end());
                // Fewer threads than pieces too: each takes the next one left.
                const int threads = 1 + static_cast<int>(r.Below(splits.size() + 1));
                const TFileCount pieces = InPieces(text, code, o, splits, threads);
                EXPECT_FALSE(pieces.Error);
                EXPECT_EQ(pieces.Counts, expected)
                    << "round " << round << " language " << code << " threads " << threads;
            }
        }
    }
}

// One cut at every byte of a text with comments running across many lines.
TEST(DifferentialCount, OneCutAtEveryByteAgreesWithTheWholeCount) {
    const std::string text = "x = 1; /* a\r\nb { c\n\n*/ y; // z\n{ p\r\n q }\n  } r { s\n"
                             "/*/ t */ u\n\x81{ v } w\n// x /*\ny */ z\n"
                             "s = \"a\\\n b /* \" x; R\"q(\n*/ )q\" y; '\\''\n"
                             "(* a\n b *) 'c{' d\n/* last";
    for (LanguageCode code : Languages) {
        for (const TCountOptions& o : EveryOptionCombination()) {
            const TLineCounts expected = CountText(text, code, o);
            for (uint64_t cut = 0; cut <= text.size(); ++cut) {
                const uint64_t splits[] = {cut};
                EXPECT_EQ(InPieces(text, code, o, splits).Counts, expected)
                    << "cut " << cut << " language " << code;
            }
        }
    }
}

// A file large enough to be cut counts the same on any number of threads.
TEST(DifferentialCount, LargeFilesCountTheSameOnAnyNumberOfThreads) {
    TRandom r(5);
    std::string text;
    while (text.size() < (20u << 20))
        text += RandomText(r, 2000);
    text.erase(std::remove(text.begin(), text.end(), '\x1A'), text.end());
    // A comment open across where the file is cut into pieces.
    text.insert(text.size() / 2 - 1000, "/* {");
    TTempDir dir;
    const std::string path = dir.Write("large", text);
    for (LanguageCode code : Languages) {
        TCountOptions o;
        o.Brace = LanguageOf(code)->Classifier == TClassifier::Cpp;
        const TFileCount whole = CountFile(path, code, o);
        EXPECT_FALSE(whole.Error);
        EXPECT_EQ(whole.Counts, CountText(text, code, o));
        for (int threads : {2, 3, 5, 8}) {
            const TFileCount parallel = CountFileParallel(path, code, o, threads);
            EXPECT_FALSE(parallel.Error);
            EXPECT_EQ(parallel.Counts, whole.Counts) << "threads " << threads;
        }
    }
}

// Lines far longer than what is kept of a line are classified from their
// bytes as they pass, and must still agree with the plain way.
TEST(DifferentialCount, LinesLongerThanAnyKeptAgreeWithLineByLine) {
    TRandom r(31);
    for (int round = 0; round < 6; ++round) {
        std::string text = RandomText(r, 30);
        for (int i = 0; i < 3; ++i) {
            std::string line = RandomLine(r);
            while (line.size() < TChunkCounter<TCppMachine>::CarryLimit + 5000) {
                line += r.Below(4) == 0 ? std::string(1 + r.Below(3000), ' ') : RandomLine(r);
            }
            text.insert(r.Below(text.size() + 1), line + (i == 2 ? "" : "\n"));
        }
        if (round % 2 == 0) text += RandomLine(r) + std::string(70000, 'x') + "{";
        const std::vector<std::string> lines = TextModeLines(text);
        for (LanguageCode code : Languages) {
            for (const TCountOptions& o : EveryOptionCombination()) {
                const TLineCounts expected = LineByLine(code, lines, o);
                EXPECT_EQ(CountText(text, code, o), expected) << "round " << round;
                TTextCounter counter(LanguageOf(code)->Classifier, o);
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t size = 1 + r.Below(40000);
                    if (!counter.Feed(std::string_view(text).substr(at, size))) break;
                    at += size;
                }
                EXPECT_EQ(counter.Finish(), expected) << "round " << round;
            }
        }
    }
}

// The classifiers of lines too long to keep, fed in pieces, against the
// per-line classifiers on the whole line.
TEST(DifferentialCount, LongLineClassifiersAgreeWithTheLineClassifiers) {
    TRandom r(8);
    for (int round = 0; round < 3000; ++round) {
        std::string line = RandomLine(r);
        for (std::size_t more = r.Below(12); more > 0; --more)
            line += RandomLine(r);
        for (bool brace : {false, true}) {
            TCountOptions o;
            o.Brace = brace;
            for (const TLineStart& start : Starts) {
                TLongLine<TCppScan> cpp(o, start);
                TLongLine<TPascalScan> pascal(o, start);
                for (std::size_t at = 0; at < line.size();) {
                    const std::size_t size = 1 + r.Below(5);
                    cpp.Feed(std::string_view(line).substr(at, size));
                    pascal.Feed(std::string_view(line).substr(at, size));
                    at += size;
                }
                std::string kept = line;
                kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
                EXPECT_EQ(cpp.Finish(), TCppClassifier::ClassifyOne(o, kept, start)) << line;
                EXPECT_EQ(pascal.Finish(), TPascalClassifier::ClassifyOne(o, kept, start)) << line;
            }
        }
    }
}

// Lines whose first bytes decide them (assembly, BASIC), with the words that
// decide (directives, "REM") cut by carriage returns, blocks and chunks: the
// text moved to every place in the 64-byte grid and cut in two at every byte.
TEST(DifferentialCount, LineStartsAndWordsAtEveryBlockAndChunkBoundary) {
    const std::string lines[] = {"REM x",    "rem",    "R\rEM",    "RE",      "R",      "Rem",
                                 "'",        "  REM",  "\tdc.w 1", "dcb",     "d\rc",   "DC",
                                 " .sdata",  ".SDATA", "\t.data",  "lbl\tdc", "lbl",    "l dc.b",
                                 "* c",      "; c",    "\r",       "x",       "\tdb 1", " dq",
                                 "\t\r\tDT", "\t\t",   "",         " .da",    "lbl\t;", "\rd"};
    TRandom r(21);
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += lines[r.Below(std::size(lines))] + (r.Below(3) == 0 ? "\r\n" : "\n");
    body += "\t.sd"; // the last line without a line feed, its word cut short
    std::vector<TCountOptions> options;
    for (int bits = 0; bits < 4; ++bits) {
        for (int dialect = 0; dialect < DialectCount; ++dialect)
            options.push_back(MakeCountOptions(false, bits & 1, bits & 2, dialect));
    }
    for (std::size_t shift = 0; shift < 64; ++shift) {
        const std::string text = std::string(shift, 'y') + "\n" + body;
        const std::vector<std::string> kept = TextModeLines(text);
        for (LanguageCode code : {lcAsm, lcBasic}) {
            for (const TCountOptions& o : options) {
                const TLineCounts expected = LineByLine(code, kept, o);
                for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                    TTextCounter counter(LanguageOf(code)->Classifier, o);
                    counter.Feed(std::string_view(text).substr(0, cut));
                    counter.Feed(std::string_view(text).substr(cut));
                    ASSERT_EQ(counter.Finish(), expected)
                        << "shift " << shift << " cut " << cut << " language " << code;
                }
                if (LanguageOf(code)->Classifier == TClassifier::Basic)
                    break; // no options of its own
            }
        }
    }
}

// Pascal lines whose braces may end Shift_JIS pairs, with and without the
// bytes that show a line cannot be UTF-8, moved to every place in the
// 64-byte grid and cut in two at every byte: runs of bytes that may lead a
// pair end right before a chunk's first brace, and lines go on across
// chunks.
TEST(DifferentialCount, ShiftJisBracesAtEveryChunkBoundary) {
    const std::string lines[] = {
        "{ \x81{ x } \xff",
        "(* \x82\xa0\x81} *) y",
        "'\x81{' { z",
        "\x81\x81{ x }",
        "\x81\x81\x81} \x82\xa0",
        "x := 1; { \xe3\x81\x82 }",
        "\xe3\x81\x82\xe3\x81\x82} \x81",
        "} \xc2{ \x81",
        "\x95{\x95\x7d\x81\x7b \xb1",
        "",
        "(* a",
        "*) \x81{",
        "\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0\xe0{ \x41"};
    TRandom r(64);
    std::string body;
    for (int i = 0; i < 30; ++i)
        body += lines[r.Below(std::size(lines))] + (r.Below(4) == 0 ? "\r\n" : "\n");
    body += lines[0];
    for (std::size_t shift = 0; shift < 64; ++shift) {
        const std::string text = std::string(shift, 'y') + "\n" + body;
        const TLineCounts expected = LineByLine(lcPascal, TextModeLines(text), {});
        ASSERT_EQ(CountText(text, lcPascal, {}), expected) << "shift " << shift;
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            TTextCounter counter(TClassifier::Pascal, {});
            counter.Feed(std::string_view(text).substr(0, cut));
            counter.Feed(std::string_view(text).substr(cut));
            ASSERT_EQ(counter.Finish(), expected) << "shift " << shift << " cut " << cut;
        }
    }
}

} // namespace

namespace {

// check(options, width, counts line by line, what) for a C/C++ text with the
// brace option and without, on every scan width.
template <class Check> void ForEveryCppWay(const std::string& text, const Check& check) {
    const std::vector<std::string> kept = TextModeLines(text);
    for (bool brace : {false, true}) {
        TCountOptions o;
        o.Brace = brace;
        const TLineCounts expected = LineByLine(lcCpp, kept, o);
        for (TScanWidth width : TTextCounter::ScanWidths())
            check(o, width, expected,
                  " brace " + std::to_string(brace) + " width " +
                      std::to_string(static_cast<int>(width)));
    }
}

// A C/C++ text counted with the brace option and without on every scan
// width, whole and, given r, fed in blocks of random sizes, as line by line.
void ExpectCppCountsAgree(const std::string& text, TRandom* r, const std::string& what) {
    ForEveryCppWay(text, [&](const TCountOptions& o, TScanWidth width, const TLineCounts& expected,
                             const std::string& way) {
        const std::string where = what + way;
        TTextCounter whole(TClassifier::Cpp, o, {}, width);
        whole.Feed(text);
        EXPECT_EQ(whole.Finish(), expected) << where;
        if (r == nullptr) return;
        TTextCounter fed(TClassifier::Cpp, o, {}, width);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = 1 + r->Below(r->Below(2) ? 300 : 3000);
            if (!fed.Feed(std::string_view(text).substr(at, size))) break;
            at += size;
        }
        EXPECT_EQ(fed.Finish(), expected) << where << " in blocks";
    });
}

// C/C++ texts of whole chunks classified at once from their comment and
// quote spans: comments, strings and escapes across chunks and lines, line
// ends with and without carriage returns, braces right before line ends and
// "//", Shift_JIS bytes before braces and backslashes, and what sends a chunk
// back to the machine's events (apostrophes, raw strings, "/*/", a stray
// carriage return, a rare Ctrl-Z).
TEST(DifferentialCount, CppTextsOfWholeChunksAgreeWithLineByLine) {
    const std::string pieces[] = {
        "x = 1;", " ",        "\t",      "/",        "*",        "//",    "/*",       "*/",
        "{",      "}",        "{//",     "\"",       "\\",       "\\\"",  "\\\\",     "'",
        "'a'",    "1'0",      "R\"(",    ")\"",      "/*/",      "\x81{", "\x95\x5C", "\x95\x5C\"",
        "  ",     "y",        "(a * b)", "\"a/*b\"", "/* \" */", "// \"", "\"//\"",   "{ /* x */",
        "*//",    "\xE3\x81", "\r",      "\x1A"};
    TRandom r(8086);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const std::size_t lines = 5 + r.Below(60);
        // Mostly the common pieces, so that many chunks hold none of the rare.
        const std::size_t common = r.Below(2) == 0 ? 20 : std::size(pieces) - 1;
        for (std::size_t i = 0; i < lines; ++i) {
            if (r.Below(4) == 0) text.append(r.Below(70), r.Below(2) ? ' ' : 'y');
            for (std::size_t k = r.Below(8); k > 0; --k)
                text += pieces[r.Below(r.Below(8) == 0 ? std::size(pieces) : common)];
            if (r.Below(10) != 0) text += r.Below(3) == 0 ? "\r\n" : "\n";
        }
        ExpectCppCountsAgree(text, &r, "round " + std::to_string(round));
    }
}

// What carries from one chunk into the next (a string or character literal
// continued by a backslash before CR LF or LF, digit separators, a comment's
// token cut in two, a brace before a line end or "//", a Shift_JIS byte
// before a brace) at every place in the 64-byte grid.
TEST(DifferentialCount, CppCarriesAtEveryChunkBoundary) {
    const std::string bodies[] = {
        "s = \"ab\\\r\n// cd\";\r\nx;\r\n",
        "t = \"ab\\\n/* \";\nx;\n",
        // The continued line judged from its bytes in a later chunk.
        "u = \"ab\\\n                    /*/ \";\nv;\n",
        "x; /* a\r\n b */ y;\r\n/*\n*/\n/\n/x\n*/\n",
        "{ // c\r\n}\r\n{//\n\x81{\r\n\x81{//\nz = \"\\\\\";\n",
        "c = 'a\\\n/* x';\nv;\nd = 'a\\\n                    /*/ ';\nv;\n",
        "n = 1'0; /*\n x */\nc = '1'; /*\n x */\nm = u8'a'; // '\n",
    };
    for (const std::string& body : bodies) {
        for (std::size_t shift = 0; shift < 128; ++shift) {
            std::string text;
            for (int copy = 0; copy < 2; ++copy)
                text += std::string(shift + copy, 'y') + "\n" + body;
            ExpectCppCountsAgree(text, nullptr, body + " shift " + std::to_string(shift));
            if (HasFailure()) return;
        }
    }
}

// The bytes before a block's first chunk, which the quick loop reads from
// what was kept of the block before: a comment's token, a brace before a line
// end or "//", a Shift_JIS byte before a brace, cut in two at every place
// between plain lines, the second block counted at once from its start.
TEST(DifferentialCount, CppBytesBeforeEveryBlockCut) {
    const std::string marks[] = {"a /* b */ c;\n",
                                 "a; // b\n",
                                 "{\n",
                                 "}\r\n",
                                 "{// b\n",
                                 "{ // b\n",
                                 "{\r// b\n",
                                 "\x81{\n",
                                 "x\x81{//\n",
                                 "a = R\"(b)\";\n",
                                 "a = \"\x95\\\" b\";\n"};
    std::string plain;
    for (int i = 0; i < 20; ++i)
        plain += "x = y + 1;\n";
    for (const std::string& mark : marks) {
        const std::string text = plain + mark + plain;
        ForEveryCppWay(text, [&](const TCountOptions& o, TScanWidth width,
                                 const TLineCounts& expected, const std::string& way) {
            for (std::size_t cut = plain.size() - 2; cut <= plain.size() + mark.size(); ++cut) {
                TTextCounter fed(TClassifier::Cpp, o, {}, width);
                fed.Feed(std::string_view(text).substr(0, cut));
                fed.Feed(std::string_view(text).substr(cut));
                ASSERT_EQ(fed.Finish(), expected) << mark << way << " cut " << cut;
            }
        });
    }
}

// Each register width the processor offers counts exactly as the others.
TEST(DifferentialCount, EveryScanWidthCountsTheSame) {
    TRandom r(404);
    const std::vector<TCountOptions> options = EveryOptionCombination();
    for (int round = 0; round < 30; ++round) {
        const std::string text = RandomText(r, 20 + r.Below(200));
        const std::vector<std::string> lines = TextModeLines(text);
        for (LanguageCode code : Languages) {
            const TCountOptions& o = options[r.Below(options.size())];
            const TLineCounts expected = LineByLine(code, lines, o);
            for (TScanWidth width : TTextCounter::ScanWidths()) {
                TTextCounter counter(LanguageOf(code)->Classifier, o, {}, width);
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t size = 1 + r.Below(200);
                    if (!counter.Feed(std::string_view(text).substr(at, size))) break;
                    at += size;
                }
                EXPECT_EQ(counter.Finish(), expected)
                    << "round " << round << " width " << static_cast<int>(width);
            }
        }
    }
}

} // namespace

namespace {

// The C/C++ lines of text from start, one at a time.
TLineCounts CppLineByLine(const std::string& text, const TCountOptions& o, TLineStart start) {
    TLineCounts counts;
    for (const std::string& line : TextModeLines(text)) {
        TLineEnd end = TCppClassifier::ClassifyOne(o, line, start);
        counts.Add(end.Class);
        start = std::move(end.Next);
    }
    return counts;
}

// C/C++ texts of what the spans guessed at once must get right or leave to
// the serial scan: quotes inside comments, comment tokens inside literals,
// '"', escaped quotes and runs of backslashes, "//" and "/* */" on one line,
// block comments over chunks, strings at a chunk's end, Shift_JIS bytes
// before "\", "{" and "}", CR LF and stray CR; fed whole and in blocks cut at
// random, from a line start outside and inside a comment, each with and
// without the brace option.
TEST(DifferentialCount, CppSpansGuessedAtOnceAgreeWithLineByLine) {
    const std::string pieces[] = {
        "x = 1;",     " ",         "\t",       "a / b",    "*p",        "//",       "/*",
        "*/",         "{",         "}",        "\"",       "\"s\"",     "'\"'",     "\"a\\\"b\"",
        "\\\\",       "\\\\\\\"",  "'a'",      "/* \" */", "// \" '",   "\"//\"",   "\"/* x\"",
        "/* a */ //", "// x /* y", "/* // */", "{ // c",   "} /* c */", "\x95\x5C", "\x95\x5C\"",
        "\x81{",      "\x81}",     "\x82\xA0", "/**/",     "/***/",     "*//",      "/*/",
        "\r",         "'",         "x /= 2;",  "R\"(a)\"", "ERROR\"",   "1'0",      "\"\\\\\"",
    };
    TRandom r(6502);
    const TLineStart starts[] = {{CppStart::Outside, {}}, {CppStart::InBlock, {}}};
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        const std::size_t lines = 10 + r.Below(80);
        // Mostly the plain pieces, so that many chunks hold nothing odd.
        const std::size_t plain = r.Below(2) == 0 ? 12 : std::size(pieces);
        for (std::size_t i = 0; i < lines; ++i) {
            if (r.Below(5) == 0) text.append(r.Below(64), r.Below(2) ? ' ' : 'y');
            for (std::size_t k = r.Below(7); k > 0; --k)
                text += pieces[r.Below(r.Below(6) == 0 ? std::size(pieces) : plain)];
            text += r.Below(4) == 0 ? "\r\n" : "\n";
        }
        for (const TLineStart& start : starts) {
            for (bool brace : {false, true}) {
                TCountOptions o;
                o.Brace = brace;
                const TLineCounts expected = CppLineByLine(text, o, start);
                const std::string where = "round " + std::to_string(round) + " start " +
                                          std::to_string(start.State) + " brace " +
                                          std::to_string(brace);
                for (TScanWidth width : TTextCounter::ScanWidths()) {
                    const std::string how =
                        where + " width " + std::to_string(static_cast<int>(width));
                    TTextCounter whole(TClassifier::Cpp, o, start, width);
                    whole.Feed(text);
                    ASSERT_EQ(whole.Finish(), expected) << how;
                    TTextCounter fed(TClassifier::Cpp, o, start, width);
                    for (std::size_t at = 0; at < text.size();) {
                        const std::size_t size = 1 + r.Below(r.Below(2) ? 200 : 2000);
                        fed.Feed(std::string_view(text).substr(at, size));
                        at += size;
                    }
                    ASSERT_EQ(fed.Finish(), expected) << how << " in blocks";
                }
            }
        }
    }
}

} // namespace
