/*
 * Puts something at a path that cannot be counted as a plain file, counts it, and compares the
 * error text and the line counts. The first two tests call the file counters directly with a table
 * of kinds. The other two build rows from entries, change the files behind them, and only then run
 * CountRows, so the order of listing, changing and counting is what they test. Permission cases do
 * their counting inside RunUnprivileged and bring the outcome back as one string joined with bars.
 */
#include "count/CountRun.h"
#include "count/LineCount.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "base/LanguageCode.h"
#include "base/SourceFile.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Held as a std::string so that it can initialise the optional error fields of the tables
// directly.
const std::string NotRegular(NotRegularFileReason);

// Makes what stands at path.
using TMake = std::function<void(const std::string& path)>;

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// bytes are on disk before the count opens it. Truncation lets the same helper grow or empty an
// existing file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Socket(const std::string& path) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // Binding is what creates the socket's file. The file outlives the descriptor closed below, so
    // the path still names a socket when it is counted.
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(s);
}

void Fifo(const std::string& path) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void Directory(const std::string& path) {
    fs::create_directory(path);
}

void LinkLoop(const std::string& path) {
    // The first link dangles until the second is made, which symlinks allow. After that each name
    // leads to the other, and resolving either one fails with the system's loop error.
    fs::create_symlink(path + ".other", path);
    fs::create_symlink(path, path + ".other");
}

void Source(const std::string& path) {
    // One code line and one comment line: the {1, 1, 0} and the total of 2 that the tests below
    // expect of an untouched file.
    WriteFile(path, "x;\n// c\n");
}

void Locked(const std::string& path) {
    // The content has to be written before the mode goes to 0. Looking at the file still works
    // afterwards, because that needs search permission on the directory and not read permission on
    // the file.
    Source(path);
    ::chmod(path.c_str(), 0);
}

// One kind of obstacle and what two counts of it must say. An empty optional means that no error
// is expected.
struct TKindCase {
    const char* What;
    std::string Name; // below the test's directory
    TMake Make;
    std::optional<std::string> Error;      // counted as C/C++
    std::optional<std::string> OtherError; // of no language: only looked at
};

// What is neither a regular file nor a link to one is refused without being
// read, whatever its language; a path that leads nowhere says why.
TEST(UnreadableFiles, EachKindSaysWhyAndCountsZero) {
    // With 300 characters the name exceeds the 255 that common file systems allow for one path
    // component, so the lookup itself fails.
    const std::string longName(300, 'n');
    // Make receives the full path and may create something beside or above it. For file.c/x.c it
    // writes a regular file at the parent, so the path runs through something that is not a
    // directory.
    const TKindCase cases[] = {
        {"missing", "gone.c", [](const std::string&) {}, "No such file or directory",
         "No such file or directory"},
        {"a FIFO", "pipe.c", Fifo, NotRegular, NotRegular},
        {"a socket", "sock.c", Socket, NotRegular, NotRegular},
        {"a directory in a file's place", "dir.c", Directory, NotRegular, NotRegular},
        {"a link to a directory", "to-dir.c",
         [](const std::string& p) {
             Directory(p + ".target");
             fs::create_directory_symlink(p + ".target", p);
         },
         NotRegular, NotRegular},
        {"a link loop", "loop.c", LinkLoop, "Too many levels of symbolic links",
         "Too many levels of symbolic links"},
        {"a file in a directory's place", "file.c/x.c",
         [](const std::string& p) { Source(fs::path(p).parent_path()); }, "Not a directory",
         "Not a directory"},
        {"a name too long", longName + ".c", [](const std::string&) {}, "File name too long",
         "File name too long"},
    };
    TTempDir dir;
    for (const TKindCase& c : cases) {
        const std::string path = dir / c.Name;
        c.Make(path);
        const TFileCount counted = CountFile(path, lcCpp, {});
        EXPECT_EQ(counted.Error, c.Error) << c.What;
        EXPECT_EQ(counted.Counts, TLineCounts{}) << c.What;
        // The parallel counter must give the same error as the plain one, here for another
        // language.
        EXPECT_EQ(CountFileParallel(path, lcPascal, {}, 4).Error, c.Error) << c.What;
        const TFileCount other = CountFile(path, lcOther, {});
        EXPECT_EQ(other.Error, c.OtherError) << c.What;
        EXPECT_EQ(other.Counts, TLineCounts{}) << c.What;
    }
}

// As a user without the right to read (the superuser has every right): a file
// of a language says so; one of no language is only looked at, and may be.
TEST(UnreadableFiles, WithoutTheRightToReadSaysPermissionDenied) {
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    // The unprivileged user has to get through this directory first. If it were stopped here, even
    // the readable case would say permission denied.
    OpenToEveryone(dir.Path());
    const std::string closed = dir / "closed";
    fs::create_directory(closed);
    // Written before the directory loses its search bit. Without that bit even looking at inside.c
    // fails, so this case expects an error for the file of no language too, unlike locked.c.
    Source(closed + "/inside.c");
    ::chmod(closed.c_str(), 0600); // listed, but not to be passed through
    const TKindCase cases[] = {
        {"no read permission", "locked.c", Locked, "Permission denied", std::nullopt},
        {"in a directory without search permission", "closed/inside.c", [](const std::string&) {},
         "Permission denied", "Permission denied"},
        {"readable", "open.c", Source, std::nullopt, std::nullopt},
    };
    for (const TKindCase& c : cases) {
        const std::string path = dir / c.Name;
        c.Make(path);
        // The file is made with the test's own rights and counted without them. locked.c gives
        // "Permission denied|0|-" and open.c gives "-|2|-".
        const std::optional<std::string> seen = RunUnprivileged([&] {
            const TFileCount counted = CountFile(path, lcCpp, {});
            const TFileCount other = CountFile(path, lcOther, {});
            return counted.Error.value_or("-") + "|" + std::to_string(counted.Counts.Total()) +
                   "|" + other.Error.value_or("-");
        });
        const std::string expected =
            c.Error.value_or("-") + "|" + (c.Error ? "0" : "2") + "|" + c.OtherError.value_or("-");
        // An empty optional never equals a string, so a run that brings nothing back fails here as
        // well.
        EXPECT_EQ(seen, expected) << c.What;
    }
}

TFileEntry Entry(const std::string& fileName, LanguageCode code) {
    TFileEntry e;
    e.FileName = fileName;
    e.Name = fs::path(fileName).filename().string();
    e.Code = code;
    e.Selected = 1;
    return e;
}

// Expected is compared as it stands for counted languages; for the others the test expects zeros.
struct TChangeCase {
    const char* What;
    LanguageCode Code;
    TMake Change; // done to the listed file after the rows were built
    TLineCounts Expected;
    std::optional<std::string> Error;
};

// Files listed, then changed before the count reaches them: each row says what
// became of its file, the others are counted, and the totals are the rows'.
TEST(CountRunChanges, FilesChangedAfterListingAreTheirRowsErrors) {
    auto remove = [](const std::string& p) { fs::remove(p); };
    const TChangeCase cases[] = {
        {"unchanged", lcCpp, [](const std::string&) {}, {1, 1, 0}, std::nullopt},
        {"removed", lcCpp, remove, {}, "No such file or directory"},
        {"removed, of no language", lcOther, remove, {}, "No such file or directory"},
        {"removed, a program file", lcProgram, remove, {}, "No such file or directory"},
        {"replaced by a directory",
         lcCpp,
         [&](const std::string& p) {
             remove(p);
             Directory(p);
         },
         {},
         NotRegular},
        {"replaced by a FIFO",
         lcPascal,
         [&](const std::string& p) {
             remove(p);
             Fifo(p);
         },
         {},
         NotRegular},
        {"replaced by a link loop",
         lcAsm,
         [&](const std::string& p) {
             remove(p);
             LinkLoop(p);
         },
         {},
         "Too many levels of symbolic links"},
        {"grown",
         lcCpp,
         [](const std::string& p) { WriteFile(p, "x;\n// c\ny;\nz;\n"); },
         {3, 1, 0},
         std::nullopt},
        {"emptied", lcCpp, [](const std::string& p) { WriteFile(p, ""); }, {}, std::nullopt},
    };
    TTempDir dir;
    std::vector<TFileEntry> entries;
    // The names f0, f1 and so on have no extension, so the language comes from the entry's Code.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = dir / ("f" + std::to_string(i));
        Source(path);
        entries.push_back(Entry(path, cases[i].Code));
    }
    // The rows are built while the files are still intact; the changes follow, and the count comes
    // last. Changing a file earlier would test the listing instead.
    std::vector<TExecRow> rows = BuildExecRows(entries);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i)
        cases[i].Change(rows[i].FileName);
    // The callback notes the row indices in the order they arrive. Index i is expected at place i,
    // so a row that ends in an error is reported in its turn too.
    std::vector<std::size_t> counted;
    const TLineCounts totals = CountRows(
        rows, {}, [&](std::size_t index, const TLineCounts&) { counted.push_back(index); });
    TLineCounts expectedTotals;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TChangeCase& c = cases[i];
        const bool read = IsCountedLanguage(c.Code);
        EXPECT_EQ(rows[i].Counts, read ? c.Expected : TLineCounts{}) << c.What;
        EXPECT_EQ(rows[i].Error, c.Error) << c.What;
        EXPECT_EQ(counted[i], i);
        // Only the unchanged and the grown file add lines: {1, 1, 0} and {3, 1, 0} make {4, 2, 0}.
        // The other counted cases add zeros.
        if (read) expectedTotals += c.Expected;
    }
    EXPECT_EQ(totals, expectedTotals);
    EXPECT_EQ(totals, GrandTotals(rows));
}

// A file whose read permission is taken away after listing, counted by a user
// without the right.
TEST(CountRunChanges, FileLockedAfterListingSaysPermissionDenied) {
    if (const auto why = UnprivilegedUnavailable()) GTEST_SKIP() << *why;
    TTempDir dir;
    OpenToEveryone(dir.Path());
    Source(dir / "a.c");
    Source(dir / "b.c");
    std::vector<TExecRow> rows = BuildExecRows(
        std::vector<TFileEntry>{Entry(dir / "a.c", lcCpp), Entry(dir / "b.c", lcCpp)});
    ::chmod(rows[0].FileName.c_str(), 0);
    // What is compared is read from the rows inside the callback, after CountRows has filled them.
    // a.c gives an error and 0; b.c still gives its 2 lines, which are also the whole total.
    const std::optional<std::string> seen = RunUnprivileged([&] {
        const TLineCounts totals = CountRows(rows, {});
        return rows[0].Error.value_or("-") + "|" + std::to_string(rows[0].Counts.Total()) + "|" +
               rows[1].Error.value_or("-") + "|" + std::to_string(totals.Total());
    });
    EXPECT_EQ(seen, "Permission denied|0|-|2");
}

} // namespace
