/*
 * Checks TFileList and the path text shown with it against real directories. A test fills a
 * TTempDir, makes it the current directory with TEnter, and calls Relist, which takes no path and
 * reads wherever the process stands. The results are then compared as whole name lists, so order,
 * omissions and extras are all caught at once. Current directory and HOME belong to the whole
 * process, so the guards restore them in their destructors. A changed sort mode or category is
 * followed by another Relist before the tables are looked at.
 */
#include "select/FileList.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/LanguageCode.h"
#include "platform/system/Directory.h"
#include "select/FileSelection.h"
#include "select/PathDisplay.h"
#include "tests/common/TempDir.h"
#include "tests/select/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// Enters a directory for the test and goes back at its end.
class TEnter {
public:
    // The old directory is stored in the initializer list, before the body moves away from it.
    // Declared after the TTempDir, this guard is destroyed first, so the process has left the
    // directory when the TTempDir destructor runs.
    explicit TEnter(const std::string& dir) : back(fs::current_path()) { fs::current_path(dir); }
    ~TEnter() { fs::current_path(back); }

private:
    fs::path back;
};

// Points $HOME at a directory for the test.
class THome {
public:
    explicit THome(const std::string& dir) {
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* h = std::getenv("HOME")) old = h;
        setenv("HOME", dir.c_str(), 1);
    }
    ~THome() { setenv("HOME", old.c_str(), 1); }

private:
    std::string old;
};

void Touch(const std::string& path, std::size_t size = 0) {
    WriteBytes(path, std::string(size, 'x'));
}

// Keeps the table's order, so that a comparison checks the sorting as well as the contents.
std::vector<std::string> FileNames(const TFileList& list) {
    std::vector<std::string> names;
    for (const TFileEntry& f : list.Files())
        names.push_back(f.FileName);
    return names;
}

std::vector<std::string> DirNames(const TFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.DirCount(); ++i)
        names.push_back(list.Directory(i));
    return names;
}

using Names = std::vector<std::string>;

TEST(FileList, SortsByExtensionOrByName) {
    TTempDir dir;
    for (const char* name : {"B.C", "A.H", "MAKEFILE", "A.C"})
        Touch(dir / name);
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    // Sorted as padded extension, then name: the blank field ".   " comes before ".C  ", and that
    // before ".H  ". Within ".C  ", A precedes B.
    EXPECT_EQ(FileNames(list), (Names{"MAKEFILE", "A.C", "B.C", "A.H"}));
    const TFileEntry& makefile = list.File(0);
    EXPECT_EQ(makefile.Name, "MAKEFILE");
    EXPECT_EQ(makefile.Ext, ".   ");
    EXPECT_EQ(makefile.Code, lcOther);
    // The name is padded to 8 characters and the extension to 4, dot included. The sort key joins
    // the same two fields, extension first in this mode and name first under SortByName.
    EXPECT_EQ(list.File(1).Name + list.File(1).Ext, "A       .C  ");
    EXPECT_EQ(list.File(1).SortKey, ".C  A       ");
    EXPECT_EQ(list.File(1).Code, lcCpp);

    list.SetSortMode(SortByName);
    list.Relist();
    EXPECT_EQ(FileNames(list), (Names{"A.C", "A.H", "B.C", "MAKEFILE"}));
    EXPECT_EQ(list.File(0).SortKey, "A       .C  ");
}

TEST(FileList, LongAndLowerCaseNamesStayWholeAndInStrictOrder) {
    TTempDir dir;
    for (const char* name : {"ABCD", "ABC", "main.c", "Main.C", "averyverylongname.cpp", "x.tar.gz",
                             "notes.markdown", "A B.c", "A  .c", "a.", "z.H"})
        Touch(dir / name);
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.SetSortMode(SortByName);
    list.Relist();
    // Plain byte order on the padded fields: capitals come before small letters, so "Main.C"
    // precedes "a.". "A  .c" precedes "A B.c" because its third character is a blank against a
    // "B".
    EXPECT_EQ(FileNames(list),
              (Names{"A  .c", "A B.c", "ABC", "ABCD", "Main.C", "a.", "averyverylongname.cpp",
                     "main.c", "notes.markdown", "x.tar.gz", "z.H"}));
    list.SetSortMode(SortByExtension);
    list.Relist();
    // ".c" before ".cpp" before ".gz" before ".markdown", as blank-padded fields.
    EXPECT_EQ(FileNames(list),
              (Names{"ABC", "ABCD", "a.", "Main.C", "z.H", "A  .c", "A B.c", "main.c",
                     "averyverylongname.cpp", "x.tar.gz", "notes.markdown"}));
    // Returns a copy of the entry. The name must be in the list, as the end iterator would be
    // dereferenced otherwise.
    auto find = [&](const std::string& name) {
        return *std::find_if(list.Files().begin(), list.Files().end(),
                             [&](const TFileEntry& f) { return f.FileName == name; });
    };
    EXPECT_EQ(find("averyverylongname.cpp").Name, "averyverylongname");
    EXPECT_EQ(find("averyverylongname.cpp").Ext, ".cpp");
    EXPECT_EQ(find("averyverylongname.cpp").Code, lcCpp);
    // The last dot starts the extension, so "x.tar.gz" splits into "x.tar" and ".gz", each padded
    // to its field. Longer parts, such as ".markdown", are kept whole instead of being cut.
    EXPECT_EQ(find("x.tar.gz").Name, "x.tar   ");
    EXPECT_EQ(find("x.tar.gz").Ext, ".gz ");
    EXPECT_EQ(find("notes.markdown").Ext, ".markdown");
    // A trailing dot gives the same blank extension as no dot at all; only FileName still tells
    // the two apart.
    EXPECT_EQ(find("a.").Ext, ".   ");
    EXPECT_EQ(find("main.c").Code, lcCpp);
    EXPECT_EQ(find("z.H").Code, lcCpp);
}

TEST(FileList, ChosenCategoryFiltersTheFiles) {
    TTempDir dir;
    for (const char* name : {"main.c", "defs.h", "prog.pas", "go.bat", "MAKEFILE", "x.cpp"})
        Touch(dir / name);
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    // Category 3 takes .c, .cpp and .h files here, and 5 takes only the .bat file. The result is
    // still in extension order, which puts x.cpp before defs.h.
    list.SetCategory(3);
    list.Relist();
    EXPECT_EQ(FileNames(list), (Names{"main.c", "x.cpp", "defs.h"}));
    list.SetCategory(5);
    list.Relist();
    EXPECT_EQ(FileNames(list), (Names{"go.bat"}));
    EXPECT_EQ(list.File(0).Code, lcProgram);
}

// Links are judged by their target: one to a file is listed as a file, one to a directory as a
// directory, and a dangling one not at all. Names that begin with a dot are left out, except for
// the parent entry.
TEST(FileList, ListsOnlyVisibleRegularFilesAndDirectories) {
    TTempDir dir;
    Touch(dir / "plain.c");
    Touch(dir / ".hidden.c");
    fs::create_directory(dir / "sub");
    fs::create_directory(dir / ".git");
    fs::create_symlink(dir / "plain.c", dir / "link.c");
    fs::create_symlink(dir / "missing.c", dir / "dangling.c");
    fs::create_directory_symlink(dir / "sub", dir / "linkdir");
    // The FIFO and the socket are named like C sources, so only their type can keep them out.
    ASSERT_EQ(mkfifo((dir / "fifo.c").c_str(), 0644), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sockPath = dir / "sock.c";
    // Strictly less, to leave room for the final NUL. copy() writes none; it comes from the zeroed
    // addr.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    sockPath.copy(addr.sun_path, sockPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    // Closing the descriptor does not remove the socket's directory entry, and the listing has
    // been read by now.
    close(sock);
    EXPECT_EQ(FileNames(list), (Names{"link.c", "plain.c"}));
    EXPECT_EQ(DirNames(list), (Names{"..", "linkdir", "sub"}));
}

// Whatever order the directory gives its entries in, the tables keep the
// first by name, in the list's own name order (blank-padded fields: "a.c"
// before "a-b.c"), and the listing tells how many it found.
TEST(FileList, KeepsTheFirst640FilesAnd128DirectoriesByName) {
    TTempDir dir;
    Names files;
    // 7919 and 698 have no common factor, so the remainders hit each of 0 to 697 once: i = 1 gives
    // 241 and "f1241.c". The added 1000 keeps all numbers at four digits, so that name order is
    // number order. The directories below use 31 and 130 in the same way.
    for (int i = 0; i < 698; ++i) {
        // Created in an order of their own, so the directory's is not by name.
        const std::string name = "f" + std::to_string((i * 7919) % 698 + 1000) + ".c";
        Touch(dir / name);
        files.push_back(name);
    }
    Touch(dir / "a-b.c");
    Touch(dir / "a.c");
    for (int i = 0; i < 130; ++i)
        fs::create_directory(dir / ("d" + std::to_string((i * 31) % 130 + 100)));

    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.SetSortMode(SortByName);
    list.Relist();
    // The counts tell what was found, not what was kept: 698 + 2 files, and 130 directories plus
    // "..".
    EXPECT_EQ(list.FoundFiles(), 700);
    EXPECT_EQ(list.FoundDirs(), 131);
    std::sort(files.begin(), files.end());
    // Two of the 640 places go to "a.c" and "a-b.c", leaving f1000.c to f1637.c. The two are
    // inserted by hand because std::sort on whole names would put "a-b.c" first, "-" being less
    // than ".".
    files.resize(FileTableSize - 2);
    files.insert(files.begin(), {"a.c", "a-b.c"});
    EXPECT_EQ(FileNames(list), files);
    Names dirs{".."};
    // The parent entry takes one of the 128 places, so d100 to d226 remain.
    for (int i = 0; i < DirTableSize - 1; ++i)
        dirs.push_back("d" + std::to_string(100 + i));
    EXPECT_EQ(DirNames(list), dirs);

    // The other order shows the same files.
    list.SetSortMode(SortByExtension);
    list.Relist();
    Names byExtension = FileNames(list);
    // Both sides are put in the same plain order, so only membership is compared: files are chosen
    // by name even when shown by extension.
    std::sort(byExtension.begin(), byExtension.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(byExtension, files);

    // Only the files of the chosen category are found.
    Touch(dir / "x.asm");
    // By name "x.asm" comes after all 700 others, so it can appear only if the category is applied
    // before the table is cut to 640.
    list.SetCategory(1);
    list.Relist();
    EXPECT_EQ(list.FoundFiles(), 1);
    EXPECT_EQ(FileNames(list), Names{"x.asm"});
}

TEST(FileList, EmptyDirectoryListsOnlyTheParent) {
    TTempDir dir;
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    EXPECT_EQ(list.FileCount(), 0);
    EXPECT_EQ(DirNames(list), (Names{".."}));
}

TEST(FileList, RootHasNoParentEntry) {
    TEnter enter("/");
    TFileList list(DefaultCategories());
    list.Relist();
    Names dirs = DirNames(list);
    EXPECT_FALSE(dirs.empty());
    // Nothing lies above the root, so the parent entry is missing here, unlike in an empty
    // directory.
    EXPECT_EQ(std::count(dirs.begin(), dirs.end(), ".."), 0);
    EXPECT_EQ(list.PathText(), "/");
}

TEST(FileList, EntersDirectoriesAndStaysWhenOneVanished) {
    TTempDir dir;
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "gone");
    Touch(dir / "a/inner.c");
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    ASSERT_EQ(DirNames(list), (Names{"..", "a", "gone"}));
    fs::remove(dir / "gone");
    // Index 2 is "gone", deleted since the listing. The current directory stays as it was, but the
    // list is read anew and drops the entry.
    list.EnterDirectory(2);
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
    EXPECT_EQ(DirNames(list), (Names{"..", "a"}));

    list.EnterDirectory(1);
    EXPECT_EQ(fs::current_path(), fs::path(dir / "a"));
    EXPECT_EQ(FileNames(list), (Names{"inner.c"}));
    // Index 0 is "..", so this leads back up.
    list.EnterDirectory(0);
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
}

TEST(FileList, NamesThatAreNotUtf8AreShownReplacedAndOpenedByTheirBytes) {
    TTempDir dir;
    const std::string name = "caf\xE9.c";
    Touch(dir / name, 3);
    fs::create_directory(dir / "d\xFF");
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    ASSERT_EQ(list.FileCount(), 1);
    EXPECT_EQ(list.File(0).FileName, name);
    // The invalid byte is shown as U+FFFD and counts as one character: four blanks fill the field
    // to 8, although U+FFFD takes three bytes in UTF-8. FileName keeps the original bytes, as
    // opening the file needs them.
    EXPECT_EQ(list.File(0).Name, "caf\uFFFD    ");
    EXPECT_EQ(list.File(0).Code, lcCpp);
    auto info = list.FileInfoText(0);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->starts_with("caf\uFFFD.c\n\nSize: 3 Bytes\n")) << *info;
    EXPECT_EQ(DirNames(list), (Names{"..", "d\xFF"}));
    list.EnterDirectory(1);
    EXPECT_EQ(fs::current_path().filename(), "d\xFF");
}

// Takes the calendar year and a month from 1. tm counts years from 1900 and months from 0, and -1
// lets mktime find out whether daylight saving time applies.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void SetWriteTime(const std::string& path, std::time_t when) {
    timespec times[2] = {{when, 0}, {when, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(FileList, InformationTextShowsFullYearRealSecondsAndLargeSizes) {
    TTempDir dir;
    Touch(dir / "MAIN.C", 1234);
    SetWriteTime(dir / "MAIN.C", LocalTime(1995, 3, 7, 9, 5, 8));
    Touch(dir / "NEW.TXT");
    SetWriteTime(dir / "NEW.TXT", LocalTime(2026, 12, 31, 23, 59, 7));
    {
        int fd = open((dir / "BIG.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
        // 5 GiB, more than 32 bits can hold.
        ASSERT_EQ(ftruncate(fd, 5368709120LL), 0); // sparse, takes no space
        close(fd);
    }
    SetWriteTime(dir / "BIG.DAT", LocalTime(2001, 1, 2, 3, 4, 5));
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.SetSortMode(SortByName);
    list.Relist();
    ASSERT_EQ(FileNames(list), (Names{"BIG.DAT", "MAIN.C", "NEW.TXT"}));
    EXPECT_EQ(list.FileInfoText(0),
              "BIG.DAT\n\nSize: 5368709120 Bytes\nDate: 2001/ 1/ 2\nTime:  3: 4: 5");
    EXPECT_EQ(list.FileInfoText(1), "MAIN.C\n\nSize: 1234 Bytes\nDate: 1995/ 3/ 7\nTime:  9: 5: 8");
    EXPECT_EQ(list.FileInfoText(2), "NEW.TXT\n\nSize: 0 Bytes\nDate: 2026/12/31\nTime: 23:59: 7");
    fs::remove(dir / "MAIN.C");
    // The entry is still in the list, but its file is gone, so there is no text. Index 3 is past
    // the last of the three entries and gives the same result.
    EXPECT_EQ(list.FileInfoText(1), std::nullopt);
    EXPECT_EQ(list.FileInfoText(3), std::nullopt);
}

// Records the calls instead of selecting anything, so that their number and arguments can be
// compared.
struct TRecordedSelection : TFileSelection {
    std::vector<std::tuple<int, int, bool>> Calls;
    void SetSelectedRange(int first, int last, bool selected) override {
        Calls.emplace_back(first, last, selected);
    }
};

TEST(FileList, SelectsAndClearsAllFilesInOneRange) {
    TTempDir dir;
    for (const char* name : {"a.c", "b.c", "c.c"})
        Touch(dir / name);
    fs::create_directory(dir / "empty");
    TEnter enter(dir.Path());
    TFileList list(DefaultCategories());
    list.Relist();
    TRecordedSelection selection;
    list.SelectAll(selection);
    list.ClearAll(selection);
    using Call = std::tuple<int, int, bool>;
    // The last index is inclusive: three files make 0 to 2.
    EXPECT_EQ(selection.Calls, (std::vector<Call>{{0, 2, true}, {0, 2, false}}));
    list.EnterDirectory(1);
    selection.Calls.clear();
    list.SelectAll(selection);
    // With no files there is no call at all, rather than one with the range 0 to -1.
    EXPECT_TRUE(selection.Calls.empty());
}

TEST(FileList, DrivesAreTheRootAndTheHomeDirectory) {
    TTempDir dir;
    fs::create_directory(dir / "home");
    fs::create_directory(dir / "home/src");
    fs::create_directory(dir / "homework");
    THome home(dir / "home");
    TEnter enter(dir / "home/src");
    TFileList list(DefaultCategories());
    list.Relist();
    EXPECT_EQ(list.Drives(), (Names{"[-/-]", "[-~-]"}));
    // A directory below the home directory counts as the home drive.
    EXPECT_EQ(list.SelectedDrive(), 1);

    list.ChangeDrive("[-/-]");
    EXPECT_EQ(fs::current_path(), fs::path("/"));
    EXPECT_EQ(list.SelectedDrive(), 0);
    list.ChangeDrive("[-~-]");
    EXPECT_EQ(fs::current_path(), fs::path(dir / "home"));
    EXPECT_EQ(list.SelectedDrive(), 1);
    EXPECT_EQ(DirNames(list), (Names{"..", "src"}));
    // An unknown drive name changes nothing.
    list.ChangeDrive("[-c-]");
    EXPECT_EQ(fs::current_path(), fs::path(dir / "home"));

    fs::current_path(dir / "homework");
    list.Relist();
    // "homework" begins with the text of the home path but does not lie inside it, so the root is
    // selected: whole path components must match.
    EXPECT_EQ(list.SelectedDrive(), 0);
}

TEST(PathDisplay, CutsLongPathsAtACharacterBoundary) {
    // Up to 26 cells a path is shown whole. A longer one becomes "/.." and as much of its end as
    // fits in 22 cells: the 27-cell path keeps "ects/source/kernel/drv". Full-width characters
    // take two cells and half-width katakana one.
    const std::pair<std::string, std::string> cases[] = {
        {"/", "/"},
        {"/projects/source/kernel/dr", "/projects/source/kernel/dr"}, // 26 cells
        {"/projects/source/kernel/drv", "/..ects/source/kernel/drv"},
        {"/home/user/projects/source/kernel/drivers", "/../source/kernel/drivers"},
        // Full-width names: a character that would straddle the cut is left out.
        {"/home/日本語", "/home/日本語"},
        {"/home/user/ソースファイル/日本語", "/../ソースファイル/日本語"},
        {"/home/user/ソースファイル/日本語a", "/..ソースファイル/日本語a"},
        {"/home/user/ソースファイル/日本語ab", "/..ースファイル/日本語ab"},
        {"/home/user/ｿｰｽ/ﾌｧｲﾙ/ディレクトリ", "/../ｿｰｽ/ﾌｧｲﾙ/ディレクトリ"},
        {"/home/user/ｿｰｽ/ﾌｧｲﾙ/ディレクトリx", "/..ｿｰｽ/ﾌｧｲﾙ/ディレクトリx"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(PathDisplayText(path), shown) << path;
}

TEST(FileList, PathTextOfAJapaneseDirectory) {
    TTempDir dir;
    // These two names alone take 36 cells, so the path is cut wherever the temporary directory
    // lies, and its own path never shows in the result.
    std::string deep = dir / "ソースファイル/日本語のディレクトリ";
    fs::create_directories(deep);
    TEnter enter(deep);
    TFileList list(DefaultCategories());
    list.Relist();
    // 21 cells: the "ル" before them would make 23.
    EXPECT_EQ(list.PathText(), "/../日本語のディレクトリ");
}

} // namespace
