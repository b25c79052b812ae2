#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/system/FileReplace.h"
#include "platform/system/PrivateProfile.h"
#include "tests/common/Sanitizer.h"
#include "tests/common/TempDir.h"
#include "tests/select/FileBytes.h"

namespace {

// Sets the file's modification time to a fixed moment an hour ago, to the
// nanosecond, so that a test can give two versions of a file the same time.
void SetOldTime(const std::string& path, long nanoseconds = 123456789) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[0].tv_nsec = nanoseconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Rewrites the file's bytes in place: the same inode.
void OverwriteInPlace(const std::string& path, std::string_view bytes) {
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// The temporary files of writes beside kvo.ini: ".kvo.ini.", 16 hexadecimal
// digits, ".tmp".
std::vector<std::string> Temporaries(const TTempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        std::string name = e.path().filename().string();
        if (name.starts_with(".kvo.ini.") && name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

// Runs body in a child process and returns its exit status (-1 when it was
// killed by a signal).
template <class F> int InChild(F body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrivateProfileCache, ASettledFileIsParsedOnceUntilItsSizeTimeOrInodeChanges) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    WriteBytes(path, "[A]\nk=1\n");
    SetOldTime(path);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "1");

    // Same size, time and inode: the parsed file is used again, unread.
    OverwriteInPlace(path, "[A]\nk=2\n");
    SetOldTime(path);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "1");
    EXPECT_EQ(GetPrivateProfileInt("a", "K", 0, path), 1);

    // Each of the three tells a new version.
    SetOldTime(path, 123456790);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "2");
    WriteBytes(dir / "other", "[A]\nk=3\n");
    SetOldTime(dir / "other", 123456790);
    std::filesystem::rename(dir / "other", path);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "3");
    OverwriteInPlace(path, "[A]\nk=44\n");
    SetOldTime(path, 123456790);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "44");

    // Our own writes are seen at once, and so is a removed file.
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "5", path));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "5");
    std::filesystem::remove(path);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "gone", path), "gone");
}

TEST(PrivateProfileCache, AFileChangedJustNowIsReadAgainEvenWithItsTimeUnchanged) {
    // A coarse clock can give two quick writes the same time; a file that
    // young is not trusted to its stamp.
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    WriteBytes(path, "[A]\nk=1\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "1");
    OverwriteInPlace(path, "[A]\nk=2\n");
    timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "2");
}

TEST(PrivateProfileLeftovers, AKilledWritesTemporaryFileGoesWithTheNextWrite) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    WriteBytes(path, "[A]\nk=1\n");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(InChild([&] {
                      ReplaceFile(path, "[A]\nk=2\n" + std::string(100000, ';'),
                                  [] { raise(SIGKILL); });
                      return 0;
                  }),
                  -1);
    }
    const std::vector<std::string> leftovers = Temporaries(dir);
    ASSERT_EQ(leftovers.size(), 3u);
    EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");

    // The user's own files, those that only look alike, and a temporary
    // file a live writer still holds, stay; so does one of the exact name
    // that is no regular file, or is another user's.
    const char* others[] = {".kvo.ini.backup",
                            ".kvo.ini.v2copy",
                            ".kvo.ini.abcdef",
                            ".kvo.ini.0123456789abcdef",
                            ".kvo.ini.0123456789abcde.tmp",
                            ".kvo.ini.0123456789ABCDEF.tmp",
                            ".kvo.ini.0123456789abcdef.tmp~",
                            "kvo.ini.0123456789abcdef.tmp",
                            ".other.ini.0123456789abcdef.tmp"};
    for (const char* name : others)
        WriteBytes(dir / name, "x");
    const std::string directory = dir / ".kvo.ini.00000000000000dd.tmp";
    std::filesystem::create_directory(directory);
    const std::string link = dir / ".kvo.ini.00000000000000aa.tmp";
    std::filesystem::create_symlink(path, link);
    const std::string foreign = dir / ".kvo.ini.00000000000000ff.tmp";
    WriteBytes(foreign, "x");
    const bool haveForeign = geteuid() == 0 && chown(foreign.c_str(), 65534, 65534) == 0;
    std::string busy = dir / ".kvo.ini.0123456789abcdef.tmp";
    WriteBytes(busy, "[A]\nk=");
    int busyFd = open(busy.c_str(), O_RDONLY);
    ASSERT_EQ(flock(busyFd, LOCK_EX), 0);

    EXPECT_TRUE(WritePrivateProfileString("A", "k", "3", path));
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(busy));
    for (const char* name : others)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(directory));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (haveForeign) {
        EXPECT_TRUE(std::filesystem::exists(foreign));
    }
    close(busyFd);
    EXPECT_EQ(ReadBytes(path), "[A]\nk=3\n");
}

TEST(PrivateProfileLeftovers, KillsAtAnyMomentLeaveTheOldOrTheNewFileWhole) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    const std::string big(200000, 'x');
    WriteBytes(path, "[A]\nk=0\n");
    for (int i = 0; i < 20; ++i) {
        pid_t pid = fork();
        if (pid == 0) {
            for (int n = 1;; ++n)
                WritePrivateProfileString("A", "k", (std::to_string(n) + big).c_str(), path);
        }
        usleep(static_cast<useconds_t>(500 + 731 * i % 4000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::string value = GetPrivateProfileString("A", "k", "", path);
        std::string text = ReadBytes(path);
        EXPECT_TRUE(text == "[A]\nk=0\n" || text == "[A]\nk=" + value + "\n") << i;
        EXPECT_TRUE(value == "0" || value.ends_with(big)) << i;
    }
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "done", path));
    EXPECT_TRUE(Temporaries(dir).empty());
    EXPECT_EQ(ReadBytes(path), "[A]\nk=done\n");
}

// Two programs writing the same settings file at once each keep every key
// they wrote: one waits while the other reads, changes and replaces it.
TEST(PrivateProfileTwoWriters, BothKeepEveryKey) {
    TTempDir dir;
    const std::string path = dir / "kvo.ini";
    WriteBytes(path, "; shared\n[FONT]\nFaceName=IPAゴシック\n");
    constexpr int Keys = 100;
    auto writes = [&](const char* section) {
        for (int i = 0; i < Keys; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (!WritePrivateProfileString(section, key.c_str(), key.c_str(), path)) return 1;
        }
        return 0;
    };
    pid_t writers[2];
    const char* sections[2] = {"FILTER", "POS"};
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        if (writers[w] == 0) _exit(writes(sections[w]));
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    int kept = 0;
    for (const char* section : sections) {
        for (int i = 0; i < Keys; ++i) {
            const std::string key = "k" + std::to_string(i);
            kept += GetPrivateProfileString(section, key.c_str(), "", path) == key;
        }
    }
    EXPECT_EQ(kept, 2 * Keys);
    EXPECT_EQ(GetPrivateProfileString("FONT", "FaceName", "", path), "IPAゴシック");
    EXPECT_TRUE(ReadBytes(path).starts_with("; shared\n[FONT]\nFaceName=IPAゴシック\n"));
    EXPECT_TRUE(Temporaries(dir).empty());
}

struct TBadFile {
    const char* Name;
    std::string Bytes;
    // Keys read before and after the write, each with what it reads.
    std::vector<std::pair<std::string, std::string>> Reads;
};

TEST(PrivateProfileBadInput, OddFilesReadByTheRulesAndKeepTheirOtherKeysOnAWrite) {
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919 + i / 13) % 256);
    const TBadFile cases[] = {
        {"junk with NUL bytes", junk + "\n[A]\nk=1\n" + junk, {{"k", "1"}, {"j", "-"}}},
        {"NUL bytes in values", std::string("[A]\nk=a\0b\n", 10), {{"k", std::string("a\0b", 3)}}},
        {"invalid UTF-8 read as CP932", "[A]\nk=\x82\xA0\xFF\n", {{"k", "あ\uFFFD"}}},
        {"no sections", "k=1\nj=2\n; c\n", {{"k", "-"}, {"j", "-"}}},
        {"duplicate sections", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", {{"k", "1"}, {"j", "-"}}},
        {"header without its bracket", "[A\nk=1\n", {{"k", "1"}}},
        {"keys without names", "[A]\n=1\n =2\nk=3\n", {{"k", "3"}, {"", "1"}}},
        {"carriage returns only", std::string(1000, '\r') + "[A]\rk=1\r", {{"k", "1"}}},
        {"line feeds only", std::string(100000, '\n'), {{"k", "-"}}},
    };
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (const TBadFile& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        for (const auto& [key, value] : c.Reads)
            EXPECT_EQ(GetPrivateProfileString("A", key.c_str(), "-", path), value) << key;
        EXPECT_TRUE(WritePrivateProfileString("A", "new", "v", path));
        EXPECT_EQ(GetPrivateProfileString("A", "new", "", path), "v");
        for (const auto& [key, value] : c.Reads)
            EXPECT_EQ(GetPrivateProfileString("A", key.c_str(), "-", path), value) << key;
    }
}

TEST(PrivateProfileBadInput, ValuesThatAreNotUtf8AreRefusedAndTheFileKeepsItsText) {
    // Stored, such a value would make the whole file read as CP932.
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    WriteBytes(path, "[APPFONT]\nFaceName=IPAゴシック\n");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "\x82\xA0", path));
    EXPECT_FALSE(WritePrivateProfileString("A", "\xFF", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("\xC0\x80", "k", "1", path));
    EXPECT_EQ(ReadBytes(path), "[APPFONT]\nFaceName=IPAゴシック\n");
    EXPECT_EQ(GetPrivateProfileString("APPFONT", "FaceName", "", path), "IPAゴシック");
}

TEST(PrivateProfileBadInput, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    const std::string old = "[A]\nk=1\n" + std::string(3000, ';') + "\n";
    WriteBytes(path, old);
    // The child may write files of at most 4 KB: the new text does not fit.
    EXPECT_EQ(InChild([&] {
                  signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{4096, 4096};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  return WritePrivateProfileString("A", "k", std::string(8000, 'v').c_str(), path)
                             ? 1
                             : 0;
              }),
              0);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(Temporaries(dir).empty());
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "1");
}

TEST(PrivateProfileBadInput, ANearlyFullFileSystemLeavesTheOldFileAndNoTemporaryFile) {
    // A 16 KB file system of the child's own, gone with the child.
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    const std::string old = "[A]\nk=1\n" + std::string(6000, ';') + "\n";
    enum { Kept = 0, Wrote = 1, NoMount = 2, SetUpFailed = 3, Left = 4 };
    int result = InChild([&] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=16k") != 0)
            return int(NoMount);
        WriteBytes(path, old);
        if (ReadBytes(path) != old) return int(SetUpFailed);
        // Room for the old file and a little: the new one does not fit beside it.
        if (WritePrivateProfileString("A", "k", std::string(12000, 'v').c_str(), path))
            return int(Wrote);
        if (ReadBytes(path) != old || !Temporaries(dir).empty()) return int(Left);
        return GetPrivateProfileString("A", "k", "", path) == "1" ? int(Kept) : int(Left);
    });
    if (result == NoMount) GTEST_SKIP() << "no file system of our own can be mounted here";
    EXPECT_EQ(result, Kept);
}

// The address space a process may use beyond what it has: a 50 MB settings
// file of any shape must be read and written within it. (The sanitizer's
// shadow memory does not live within such a limit.)
constexpr rlim_t HeadroomBytes = 800u << 20;

TEST(PrivateProfileBadInput, FiftyMegabyteFilesAreReadAndWrittenInBoundedMemory) {
    if (AddressSanitized)
        GTEST_SKIP() << "an address-space limit does not hold the sanitizer's shadow memory";
    const std::size_t size = 50u << 20;
    struct TShape {
        const char* Name;
        std::string Line;
    };
    const TShape shapes[] = {
        {"empty lines", "\n"}, {"key lines", "k=1\n"}, {"headers", "[A]\n"}, {"one line", "x"}};
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (const TShape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        std::string text;
        text.reserve(size + 16);
        text = "[A]\nfirst=1\n";
        while (text.size() < size)
            text += shape.Line;
        WriteBytes(path, text);
        text = std::string();
        EXPECT_EQ(InChild([&] {
                      long pages = 0;
                      if (FILE* f = fopen("/proc/self/statm", "r")) {
                          if (fscanf(f, "%ld", &pages) != 1) pages = 0;
                          fclose(f);
                      }
                      rlim_t now = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
                      rlimit limit{now + HeadroomBytes, now + HeadroomBytes};
                      setrlimit(RLIMIT_AS, &limit);
                      try {
                          if (GetPrivateProfileString("A", "first", "", path) != "1") return 2;
                          if (GetPrivateProfileString("A", "none", "-", path) != "-") return 3;
                          if (!WritePrivateProfileString("A", "first", "2", path)) return 4;
                          if (GetPrivateProfileInt("A", "first", 0, path) != 2) return 5;
                      } catch (const std::bad_alloc&) {
                          return 6;
                      }
                      return 0;
                  }),
                  0);
        EXPECT_GE(std::filesystem::file_size(path), size);
    }
}

} // namespace
