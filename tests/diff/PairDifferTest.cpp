#include "diff/PairDiffer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/LanguageCode.h"

namespace {

// A version in memory that counts what is read of it.
class TCountingReader final : public TVersionReader {
public:
    explicit TCountingReader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    TFileBytes Read(const TVersionFile& file) override {
        ++reads;
        const auto it = files_.find(file.Path);
        if (it == files_.end()) return {{}, "gone"};
        return {it->second, {}};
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

} // namespace
