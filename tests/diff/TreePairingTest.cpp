#include "diff/TreePairing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/LanguageCode.h"

namespace {

// A version held in memory: path to bytes.
class TMemoryReader final : public TVersionReader {
public:
    explicit TMemoryReader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    TFileBytes Read(const TVersionFile& file) override { return {files_.at(file.Path), {}}; }
    std::vector<TVersionFile> Files() const {
        std::vector<TVersionFile> files;
        for (const auto& [path, bytes] : files_) {
            const bool c = path.ends_with(".c");
            files.push_back({path, c ? lcCpp : lcOther, "", {}});
        }
        return files;
    }

private:
    std::map<std::string, std::string> files_;
};

// The pairs as "old>new", "old>" or ">new".
std::vector<std::string> Shown(const std::vector<TFilePair>& pairs,
                               const std::vector<TVersionFile>& oldFiles,
                               const std::vector<TVersionFile>& newFiles) {
    std::vector<std::string> shown;
    for (const TFilePair& p : pairs) {
        shown.push_back((p.Old ? oldFiles[*p.Old].Path : "") + ">" +
                        (p.New ? newFiles[*p.New].Path : "") + (p.Same ? " same" : ""));
    }
    return shown;
}

TEST(TreePairing, PairsByPathThenByGitsRenames) {
    std::vector<TVersionFile> oldFiles = {{"a.c", lcCpp, "1", {}},
                                          {"b.c", lcCpp, "2", {}},
                                          {"gone.c", lcCpp, "3", {}},
                                          {"old.c", lcCpp, "4", {}}};
    std::vector<TVersionFile> newFiles = {{"a.c", lcCpp, "1", {}},
                                          {"b.c", lcCpp, "9", {}},
                                          {"moved/old.c", lcCpp, "4", {}},
                                          {"new.c", lcCpp, "5", {}}};
    // The rename onto b.c is no rename: b.c is there in both.
    const std::vector<TRename> renames = {{"old.c", "moved/old.c"}, {"gone.c", "b.c"}};
    EXPECT_EQ(Shown(PairFiles(oldFiles, newFiles, renames), oldFiles, newFiles),
              (std::vector<std::string>{"a.c>a.c same", "b.c>b.c", "gone.c>",
                                        "old.c>moved/old.c same", ">new.c"}));
}

TEST(TreePairing, DirectoriesPairMovedFilesByTheirContent) {
    std::string big;
    for (int i = 0; i < 10; ++i)
        big += "line" + std::to_string(i) + ";\n";
    TMemoryReader oldReader({{"a/same.c", "x = 1;\n"},
                             {"a/copy.c", "x = 1;\n"},
                             {"a/edited.c", big},
                             {"a/other.c", "p();\nq();\n"},
                             {"a/notes.txt", "text\n"}});
    TMemoryReader newReader({{"b/same.c", "x = 1;\n"},
                             {"b/edited.c", big + "more;\nand more;\n"},
                             {"b/unlike.c", "r();\ns();\n"},
                             {"b/notes.txt", "text\n"}});
    const std::vector<TVersionFile> oldFiles = oldReader.Files(), newFiles = newReader.Files();
    std::vector<TFilePair> pairs = PairFiles(oldFiles, newFiles, {});
    PairMovedFiles(pairs, oldFiles, newFiles, oldReader, newReader);
    // Of two old files alike, the first by path is the one moved; files of no
    // language and files unlike any other stay alone.
    EXPECT_EQ(Shown(pairs, oldFiles, newFiles),
              (std::vector<std::string>{"a/notes.txt>", "a/other.c>", "a/same.c>",
                                        "a/edited.c>b/edited.c", ">b/notes.txt",
                                        "a/copy.c>b/same.c", ">b/unlike.c"}));
}

} // namespace
