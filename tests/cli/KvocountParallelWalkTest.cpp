#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

// Every thread walks directories and counts what it finds in them; whatever
// thread reaches which directory first, the rows, the messages and the status
// are those of a walk of one directory after another.

namespace fs = std::filesystem;

namespace {

const char* const Header = "path,language,executable,comment,other,total\n";
const char* const CText = "int a;\n";
const char* const PascalText = "begin end.\n";

// Writes text to name in dir, making its directories.
void Put(const TTempDir& dir, const std::string& name, const char* text) {
    fs::create_directories(fs::path(dir / name).parent_path());
    dir.Write(name, text);
}

// The CSV row of a file the tree below writes, by its extension.
std::string RowOf(const std::string& path) {
    return path + (path.ends_with(".c") ? ",cpp,1,0,0,1\n" : ",pascal,1,0,0,1\n");
}

// w/: 300 directories of a C file, a Pascal file and one of no language, and
// a chain 60 directories deep with a C file at every level. Returns the paths
// of the files of a language, in the output's order.
std::vector<std::string> WriteWideAndDeep(const TTempDir& dir) {
    std::vector<std::string> files;
    for (int d = 0; d < 300; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "w/d%03d", d);
        const std::string sub = name;
        fs::create_directories(dir / sub);
        dir.Write(sub + "/a.c", CText);
        dir.Write(sub + "/b.pas", PascalText);
        dir.Write(sub + "/c.dat", "words\n");
        files.push_back(sub + "/a.c");
        files.push_back(sub + "/b.pas");
    }
    std::string deep = "w/deep";
    for (int level = 0; level < 60; ++level) {
        deep += "/l" + std::to_string(level);
        fs::create_directories(dir / deep);
        dir.Write(deep + "/f.c", CText);
        files.push_back(deep + "/f.c");
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string CsvOf(const std::vector<std::string>& files,
                  const std::function<bool(const std::string&)>& kept) {
    std::string csv = Header;
    for (const std::string& f : files) {
        if (kept(f)) csv += RowOf(f);
    }
    return csv;
}

const char* const Jobs[] = {"--jobs=1", "--jobs=3", "--jobs=16", "--jobs=64"};

// The same rows for any number of threads, also where exclusions cut whole
// directories out of the tree at every depth.
TEST(KvocountParallelWalk, WideAndDeepTreesGiveTheSameRows) {
    TTempDir dir;
    const std::vector<std::string> files = WriteWideAndDeep(dir);
    struct TCase {
        std::vector<std::string> Args;
        std::function<bool(const std::string&)> Kept;
    };
    const TCase cases[] = {
        {{}, [](const std::string&) { return true; }},
        // A name: directories d100 to d199 and every file b.pas.
        {{"--exclude=d1??", "--exclude=b.pas"},
         [](const std::string& f) { return !f.starts_with("w/d1") && !f.ends_with("b.pas"); }},
        // A path below the PATH: the chain from its fourth level down.
        {{"--exclude=deep/l0/l1/l2/l3"},
         [](const std::string& f) { return !f.starts_with("w/deep/l0/l1/l2/l3/"); }},
    };
    for (const TCase& c : cases) {
        const std::string expected = CsvOf(files, c.Kept);
        for (const char* jobs : Jobs) {
            std::vector<std::string> args = {"--format=csv", "--no-ignore", jobs, "w"};
            args.insert(args.end(), c.Args.begin(), c.Args.end());
            const TRun run = RunKvocount(dir.Path(), args);
            EXPECT_EQ(run.out, expected) << jobs << " " << (c.Args.empty() ? "" : c.Args[0]);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, 0);
        }
    }
    // Files of no language are rows of zeros with --all, in their places.
    std::string all = Header;
    std::vector<std::string> every = files;
    for (int d = 0; d < 300; ++d) {
        char name[24];
        std::snprintf(name, sizeof name, "w/d%03d/c.dat", d);
        every.push_back(name);
    }
    std::sort(every.begin(), every.end());
    for (const std::string& f : every)
        all += f.ends_with(".dat") ? f + ",,0,0,0,0\n" : RowOf(f);
    for (const char* jobs : Jobs) {
        const TRun run =
            RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", "--all", jobs, "w"});
        EXPECT_EQ(run.out, all) << jobs;
    }
}

// Hard links in directories far apart and a link to a file are one file: one
// row, the one of the first path that needs no link, whichever thread found
// it first; a file named as a PATH keeps its row as named.
TEST(KvocountParallelWalk, TheSameFileByTwoPathsIsOneRow) {
    TTempDir dir;
    for (int d = 0; d < 40; ++d)
        Put(dir, "h/d" + std::to_string(d) + "/other" + std::to_string(d) + ".c", CText);
    Put(dir, "h/m/one.c", "int one;\n// one\n");
    fs::create_directories(dir / "h/z/y/x");
    fs::create_hard_link(dir / "h/m/one.c", dir / "h/z/y/x/one.c");
    fs::create_hard_link(dir / "h/m/one.c", dir / "h/d7/one.c");
    fs::create_symlink("m/one.c", dir / "h/0link.c");
    std::vector<std::string> others;
    for (int d = 0; d < 40; ++d)
        others.push_back("h/d" + std::to_string(d) + "/other" + std::to_string(d) + ".c");
    std::sort(others.begin(), others.end());
    const auto csv = [&](const std::string& first, const std::string& among) {
        std::vector<std::string> rows;
        for (const std::string& f : others)
            rows.push_back(RowOf(f));
        if (!among.empty()) rows.push_back(among + ",cpp,1,1,0,2\n");
        std::sort(rows.begin(), rows.end());
        std::string text = Header;
        if (!first.empty()) text += first + ",cpp,1,1,0,2\n";
        for (const std::string& r : rows)
            text += r;
        return text;
    };
    const std::string expected = csv("", "h/d7/one.c");
    for (const char* jobs : Jobs) {
        for (int round = 0; round < 3; ++round) {
            const TRun run = RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", jobs, "h"});
            EXPECT_EQ(run.out, expected) << jobs;
            EXPECT_EQ(run.err, "");
        }
        const TRun named =
            RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", jobs, "h/z/y/x/one.c", "h"});
        EXPECT_EQ(named.out, csv("h/z/y/x/one.c", "")) << jobs;
    }
}

// Rows enough to be sorted in pieces on several threads, names that share
// long beginnings and differ only far in, and every tenth file a hard link to
// one in another directory: the rows in order, each file once, under the first
// of its paths, for any number of threads.
TEST(KvocountParallelWalk, ManyRowsAreSortedAndKeptOnce) {
    TTempDir dir;
    const std::string longName(40, 'n');
    std::vector<std::string> written, all;
    for (int d = 0; d < 40; ++d) {
        const std::string sub = "r/" + std::to_string(d * 7 % 40);
        fs::create_directories(dir / sub);
        for (int f = 0; f < 1000; ++f) {
            const std::string name = sub + "/" + longName + std::to_string(f * 13 % 1000) + ".c";
            all.push_back(name);
            if (f % 10 == 3 && d > 0) {
                // The same file as one written in the directory before.
                fs::create_hard_link(dir / written[written.size() - 900], dir / name);
                continue;
            }
            dir.Write(name, CText);
            written.push_back(name);
        }
    }
    std::sort(all.begin(), all.end());
    std::set<ino_t> seen;
    std::string expected = Header;
    for (const std::string& f : all) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / f).c_str(), &st), 0);
        if (seen.insert(st.st_ino).second) expected += RowOf(f);
    }
    ASSERT_EQ(seen.size(), written.size());
    for (const char* jobs : {"--jobs=1", "--jobs=8"}) {
        const TRun run = RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", jobs, "r"});
        EXPECT_EQ(run.out, expected) << jobs;
        EXPECT_EQ(run.status, 0);
    }
    // The rows' text made in pieces on several threads joins as made on one.
    const TRun one = RunKvocount(dir.Path(), {"--format=json", "--no-ignore", "--jobs=1", "r"});
    const TRun many = RunKvocount(dir.Path(), {"--format=json", "--no-ignore", "--jobs=8", "r"});
    EXPECT_EQ(many.out, one.out);
    EXPECT_NE(one.out.find("{\"files\":[{\"path\":\"r/0/"), std::string::npos);
}

// Links to directories and loops of them: not walked unless links are
// followed, and then each directory's files are rows once, under the path that
// needs no link, for any number of threads.
TEST(KvocountParallelWalk, LinkLoopsGiveTheSameRowsOnAnyThreads) {
    TTempDir dir;
    for (int d = 0; d < 20; ++d) {
        const std::string sub = "l/d" + std::to_string(d);
        Put(dir, sub + "/f" + std::to_string(d) + ".c", CText);
        // Each directory leads back up and on to the next one.
        fs::create_directory_symlink("..", dir / (sub + "/up"));
        fs::create_directory_symlink("../d" + std::to_string((d + 1) % 20), dir / (sub + "/next"));
    }
    std::vector<std::string> files;
    for (int d = 0; d < 20; ++d)
        files.push_back("l/d" + std::to_string(d) + "/f" + std::to_string(d) + ".c");
    std::sort(files.begin(), files.end());
    const std::string expected = CsvOf(files, [](const std::string&) { return true; });
    for (const char* follow : {"--no-ignore", "--follow-links"}) {
        for (const char* jobs : Jobs) {
            const TRun run =
                RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", follow, jobs, "l"});
            EXPECT_EQ(run.out, expected) << follow << " " << jobs;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, 0);
        }
    }
}

// Directories that cannot be read, at several depths: each is named once, in
// the order of the paths, the run fails, and all the rest is counted.
TEST(KvocountParallelWalk, UnreadableDirectoriesAreNamedInOrder) {
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    OpenToEveryone(dir.Path());
    std::vector<std::string> files;
    for (int d = 0; d < 30; ++d) {
        const std::string file = "u/d" + std::to_string(d) + "/e/f.c";
        Put(dir, file, CText);
        files.push_back(file);
    }
    const std::vector<std::string> locked = {"u/d12", "u/d3/e", "u/d27/e"};
    for (const std::string& l : locked)
        ::chmod((dir / l).c_str(), 0);
    std::sort(files.begin(), files.end());
    const std::string expected = CsvOf(files, [&](const std::string& f) {
        return std::none_of(locked.begin(), locked.end(),
                            [&](const std::string& l) { return f.starts_with(l + "/"); });
    });
    TRunSettings unprivileged;
    unprivileged.Unprivileged = true;
    for (const char* jobs : Jobs) {
        const TRun run =
            RunKvocount(dir.Path(), {"--format=csv", "--no-ignore", jobs, "u"}, unprivileged);
        EXPECT_EQ(run.out, expected) << jobs;
        EXPECT_EQ(run.err, "kvocount: u/d12: Permission denied\n"
                           "kvocount: u/d27/e: Permission denied\n"
                           "kvocount: u/d3/e: Permission denied\n")
            << jobs;
        EXPECT_EQ(run.status, 1);
    }
}

} // namespace
