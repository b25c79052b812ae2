#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

// The small files of a directory are read several at a time; a file named as
// a PATH is read alone. The two ways give the same rows and messages.

namespace {

// The rows of files named one by one, in the order named.
std::string NamedRows(const std::string& dir, const std::vector<std::string>& files,
                      const TRunSettings& settings = {}) {
    std::vector<std::string> args = {"--format=csv", "--no-ignore"};
    args.insert(args.end(), files.begin(), files.end());
    return RunKvocount(dir, args, settings).out;
}

// Files of every size about the largest read in one go (32 KiB), empty ones,
// a last line without its line feed, carriage returns and Shift_JIS bytes:
// more files than a group holds, so groups follow groups.
TEST(KvocountSmallFiles, FilesReadInGroupsCountAsFilesReadAlone) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "s");
    std::vector<std::string> files;
    const std::string line = "int a; /* \x83\x65 */\r\n";
    for (std::size_t size :
         {0, 1, 2, 100, 4095, 4096, 4097, 32766, 32767, 32768, 32769, 40000, 65536}) {
        std::string text;
        while (text.size() < size)
            text += line;
        text.resize(size);
        if (size == 1) text = "x";
        char name[32];
        std::snprintf(name, sizeof name, "s/f%06zu.c", size);
        dir.Write(name, text);
        files.push_back(name);
    }
    for (int i = 0; i < 12; ++i) {
        const std::string name = "s/p" + std::to_string(10 + i) + ".pas";
        dir.Write(name, "{ c }\nbegin\n  x := " + std::to_string(i) + ";\nend.");
        files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    const std::string alone = NamedRows(dir.Path(), files);
    for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
        const TRun grouped = RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", jobs, "s"});
        EXPECT_EQ(grouped.out, alone) << jobs;
        EXPECT_EQ(grouped.err, "");
        EXPECT_EQ(grouped.status, 0);
    }
}

// A file that cannot be read among others of its group is named as it would
// be alone, and the others are counted.
TEST(KvocountSmallFiles, AnUnreadableFileInAGroupIsNamed) {
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    OpenToEveryone(dir.Path());
    std::filesystem::create_directory(dir / "s");
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "s/f" + std::to_string(i) + ".c";
        dir.Write(name, "int a;\n");
        files.push_back(name);
    }
    ::chmod((dir / "s/f4.c").c_str(), 0);
    TRunSettings unprivileged;
    unprivileged.Unprivileged = true;
    const std::string alone = NamedRows(dir.Path(), files, unprivileged);
    const TRun grouped =
        RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", "s"}, unprivileged);
    EXPECT_EQ(grouped.out, alone);
    EXPECT_EQ(grouped.err, "kvocount: s/f4.c: Permission denied\n");
    EXPECT_EQ(grouped.status, 1);
}

} // namespace
