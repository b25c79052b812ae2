#include "diff/PairDiffer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/LineCount.h"

namespace {

// A version in memory that counts what is read of it.
class TCountingReader final : public TVersionReader {
public:
    explicit TCountingReader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    std::optional<std::string> ReadBlocks(const TVersionFile& file,
                                          const TBlockConsumer& consume) override {
        ++reads;
        const auto it = files_.find(file.Path);
        if (it == files_.end()) return "gone";
        consume(it->second);
        return std::nullopt;
    }
    int reads = 0;

private:
    std::map<std::string, std::string> files_;
};

struct TCase {
    const char* What;
    TFilePair Pair;
    DiffStatus Status;
    int Reads; // of both versions together
    TDiffCounts Counts;
};

// A pair known to hold the same content is read once and counted as
// unchanged; other pairs are read on both sides.
TEST(PairDiffer, ReadsAndCountsEachPairOnce) {
    TCountingReader oldReader({{"same.c", "a;\nb;\n"}, {"edit.c", "a;\nb;\n"}, {"gone.c", "x;\n"}});
    TCountingReader newReader(
        {{"same.c", "a;\nb;\n"}, {"edit.c", "a;\nc;\n"}, {"new.c", "// n\n"}});
    const std::vector<TVersionFile> oldFiles = {{"same.c", lcCpp, "1", {}},
                                                {"edit.c", lcCpp, "2", {}},
                                                {"gone.c", lcCpp, "3", {}},
                                                {"lost.c", lcCpp, "", std::string("denied")}};
    const std::vector<TVersionFile> newFiles = {
        {"same.c", lcCpp, "1", {}}, {"edit.c", lcCpp, "4", {}}, {"new.c", lcCpp, "", {}}};
    const TDiffSettings settings;
    TPairDiffer differ(oldReader, oldFiles, newReader, newFiles, settings);
    const TCase cases[] = {
        {"same object", {0, 0, true}, DiffStatus::Unchanged, 1, {{}, {}, {}, {2, 0, 0}}},
        {"same bytes", {0, 0, false}, DiffStatus::Unchanged, 2, {{}, {}, {}, {2, 0, 0}}},
        {"changed", {1, 1, false}, DiffStatus::Changed, 2, {{}, {1, 0, 0}, {}, {1, 0, 0}}},
        {"removed", {2, std::nullopt, false}, DiffStatus::Removed, 1, {{}, {}, {1, 0, 0}, {}}},
        {"added", {std::nullopt, 2, false}, DiffStatus::Added, 1, {{0, 1, 0}, {}, {}, {}}},
    };
    for (const TCase& c : cases) {
        oldReader.reads = newReader.reads = 0;
        const TDiffRow row = differ.Diff(c.Pair);
        EXPECT_EQ(row.Status, c.Status) << c.What;
        EXPECT_EQ(oldReader.reads + newReader.reads, c.Reads) << c.What;
        EXPECT_TRUE(row.Counts == c.Counts) << c.What;
        EXPECT_FALSE(row.Error) << c.What;
    }
    // A file known to be unreadable when listed is not read, and says why.
    const TDiffRow lost = differ.Diff({3, std::nullopt, false});
    EXPECT_EQ(lost.Error, "denied");
    EXPECT_EQ(lost.Path, "lost.c");
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A pair of the same content, read once or compared byte by byte, counts as
// a count of the file does, with the run's options; so does a pair that
// differs only in its line ends, compared line by line.
TEST(PairDiffer, AnUnchangedPairCountsAsTheCountOfItsFile) {
    const std::pair<LanguageCode, std::string> files[] = {
        {lcAsm, "start:\n  move.l d0,d1 ; copy\nloop  dc.b 1\n  db 2\n  .byte 3\n"
                "* \x93\xFA\x96\x7B\n\nalone\n"},
        {lcBasic, "10 REM \x93\xFA\n20 PRINT 1\n' note\n\n30 GOTO 10\n"},
        {lcCpp, "int a;\n/* \x93\xFA\x96\x7B\n\n   */\nvoid f()\n{\n}\nx = 1; // y\n\n"},
        {lcPascal, "{ \x93\xFA\n\n}\nbegin\n(* x *) a := 1;\nend.\n"},
    };
    const TCountOptions optionSets[] = {
        MakeCountOptions(false, false, false, 0), MakeCountOptions(true, false, false, 0),
        MakeCountOptions(false, true, false, 0),  MakeCountOptions(false, false, true, 0),
        MakeCountOptions(false, false, true, 1),  MakeCountOptions(true, true, true, 2),
    };
    for (const auto& [code, text] : files) {
        const std::vector<TVersionFile> versions = {{"f", code, "1", {}}};
        TCountingReader oldReader({{"f", text}}), sameReader({{"f", text}}),
            crLfReader({{"f", WithCrLf(text)}});
        for (const TCountOptions& options : optionSets) {
            TDiffSettings settings;
            settings.Options = options;
            const TDiffCounts expected{{}, {}, {}, CountText(text, code, options)};
            ASSERT_GT(expected.Unchanged.Total(), 0);
            const std::pair<const char*, TDiffRow> rows[] = {
                {"same object", TPairDiffer(oldReader, versions, sameReader, versions, settings)
                                    .Diff({0, 0, true})},
                {"same bytes", TPairDiffer(oldReader, versions, sameReader, versions, settings)
                                   .Diff({0, 0, false})},
                {"other line ends", TPairDiffer(oldReader, versions, crLfReader, versions, settings)
                                        .Diff({0, 0, false})},
            };
            for (const auto& [what, row] : rows) {
                EXPECT_EQ(row.Status, DiffStatus::Unchanged) << what << ", language " << code;
                EXPECT_TRUE(row.Counts == expected)
                    << what << ", language " << code << ", brace " << options.Brace << ", label "
                    << options.Label << ", data area " << options.DataArea;
            }
        }
    }
}

} // namespace
