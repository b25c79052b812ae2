/*
 * Pins down how INI files are read and edited through GetPrivateProfileString,
 * GetPrivateProfileInt and WritePrivateProfileString. The table-driven tests put exact bytes on
 * disk, make one call per row and compare either the returned value or the whole file, so a stray
 * change to a neighbouring line shows up. Later tests turn to the file system: permissions,
 * symbolic links, the umask, targets that cannot be written, and a process that ends in the middle
 * of ReplaceFile. Tests that write do so in a TTempDir of their own, so no file carries over
 * between them.
 */
#include "platform/system/PrivateProfile.h"

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/FileReplace.h"
#include "tests/common/TempDir.h"
#include "tests/select/FileBytes.h"

namespace {

// One file content and one lookup in it. An Expected of "dflt" means the key must not be found,
// while "" means it is found with an empty value, as for "k=".
struct TReadCase {
    const char* Text;
    const char* Section;
    const char* Key;
    const char* Expected; // with the default "dflt"
};

// Section and key match without regard to case or surrounding blanks, and only the first section
// of a name is searched: with k under a second "[a]", looking in "A" gives the default. A line
// without "=" is passed over, so "k", "k x", "k=2" yields "2".
TEST(PrivateProfileRead, FollowsTheProfileRules) {
    // Blanks around a value go first, then one pair of equal quotes, and what stood inside stays
    // as it is. Three double quotes therefore leave one, while a single quote character is no pair
    // and is kept. ";" starts a comment only as the first non-blank of a line, so "b ;c" is a
    // whole value; "#" starts none.
    const TReadCase cases[] = {
        {"[Color]\nlinecolor=5\n", "COLOR", "LineColor", "5"},
        {"  [ COLOR ] trailing text\n \tKey \t=  v \t\n", "color", "key", "v"},
        {"[COLOR\nk=1\n", "COLOR", "k", "1"},
        {"[A]\nk=1\n", " A ", "\tk ", "1"},
        {"[A]\nk=\"a b\"\n", "A", "k", "a b"},
        {"[A]\nk='x'\n", "A", "k", "x"},
        {"[A]\nk= \"  q  \" \n", "A", "k", "  q  "},
        {"[A]\nk=\"x'\n", "A", "k", "\"x'"},
        {"[A]\nk=\"\n", "A", "k", "\""},
        {"[A]\nk=\"\"\"\n", "A", "k", "\""},
        {"[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"[A]\nj=1\n[a]\nk=2\n", "A", "k", "dflt"},
        {"[A]\n;k=1\n  ; k=3\nk=2\n", "A", "k", "2"},
        {"[A]\n#k=1\n", "A", "#k", "1"},
        {"[A]\nk=b ;c\n", "A", "k", "b ;c"},
        {"[A]\nk\nk x\nk=2\n", "A", "k", "2"},
        {"k=0\n[A]\nk=1", "A", "k", "1"},
        {"k=0\n[A]\n", "A", "k", "dflt"},
        {"[A]\n[B]\nk=1\n", "A", "k", "dflt"},
        {"[A]\rk=1\r[B]\rk=2\r", "B", "k", "2"},
        {"[A]\r\nk=1\r\n", "A", "k", "1"},
        {"[A]\nk=\n", "A", "k", ""},
        {"[A]\nk=a=b\n", "A", "k", "a=b"},
        {"[A]\nk=1\n", "B", "k", "dflt"},
        {"[A]\nk=1\n", "A", "j", "dflt"},
    };
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (const TReadCase& c : cases) {
        // One path serves all rows, so content remembered from an earlier row would give wrong
        // answers here.
        WriteBytes(path, c.Text);
        EXPECT_EQ(GetPrivateProfileString(c.Section, c.Key, "dflt", path), c.Expected)
            << "text: " << c.Text << " section: " << c.Section << " key: " << c.Key;
    }
}

// A file that is not there acts like a missing key. A null default comes back as an empty string,
// so callers always have a string to work with.
TEST(PrivateProfileRead, MissingFileGivesTheDefaultAndNullDefaultGivesEmpty) {
    TTempDir dir;
    EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", dir / "none.ini"), "dflt");
    EXPECT_EQ(GetPrivateProfileString("A", "k", nullptr, dir / "none.ini"), "");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", -7, dir / "none.ini"), -7);
}

TEST(PrivateProfileRead, LongValuesComeBackWhole) {
    TTempDir dir;
    // 300 characters do not fit a 256-byte buffer, so a reader with one would cut the value.
    std::string value(300, 'x');
    WriteBytes(dir / "kvo.ini", "[A]\nk=" + value + "\n");
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", dir / "kvo.ini"), value);
}

// The key is present in every row, so the default 99 must never appear: "abc" and an empty value
// give 0 instead. Quotes are gone before the number is parsed, a sign counts only directly before
// a digit ("- 3" gives 0), and values beyond the int range stop at INT_MAX or INT_MIN rather than
// wrap.
TEST(PrivateProfileRead, IntegersFollowTheLeadingNumber) {
    const std::pair<const char*, int> cases[] = {
        {"-1", -1},
        {"12abc", 12},
        {"abc", 0},
        {"  7", 7},
        {"", 0},
        {"+5", 5},
        {"- 3", 0},
        {"\"42\"", 42},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
    };
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (auto [value, expected] : cases) {
        WriteBytes(path, std::string("[A]\nk=") + value + "\n");
        EXPECT_EQ(GetPrivateProfileInt("A", "k", 99, path), expected) << "value: " << value;
    }
}

TEST(PrivateProfileRead, Cp932FileReadsAsUtf8) {
    // KVO_SELECT_TEST_DATA must be defined by the build as a string literal, since it names the
    // directory of the checked-in data. The literals below are UTF-8, so the first comparison
    // passes only if the value has been converted.
    std::string path = std::string(KVO_SELECT_TEST_DATA) + "/cp932.ini";
    EXPECT_EQ(GetPrivateProfileString("FILTER", "filter10", "", path), "ｱｾﾝﾌﾞﾘ言語");
    EXPECT_EQ(GetPrivateProfileString("FILTER", "filter11", "", path), "INC");
}

// One edit and the whole file expected after it, byte for byte. A null Value removes the key; a
// null Key removes the section.
struct TWriteCase {
    const char* Before; // nullptr: no file
    const char* Section;
    const char* Key;
    const char* Value;
    const char* After; // nullptr: still no file
};

// A replaced line is written anew with the caller's spelling, while the header keeps its own:
// "[a]", "  K = old" becomes "[a]", "k=v". Of two sections with the same name only the first is
// edited, which is also the one a read searches. A last line without a line end gets one before
// anything is added after it. Removing a section takes its comments along, up to the next header,
// and a removal never creates a file.
TEST(PrivateProfileWrite, EditsOnlyTheLinesConcerned) {
    const TWriteCase cases[] = {
        // Created when absent, LF line ends.
        {nullptr, "A", "k", "v", "[A]\nk=v\n"},
        // In place, every other line, comment and section kept.
        {"; head\n[A]\nx=1\nk=old\n; c\n[B]\nk=2\n", "A", "k", "new",
         "; head\n[A]\nx=1\nk=new\n; c\n[B]\nk=2\n"},
        {"[a]\n  K = old\n", "A", "k", "v", "[a]\nk=v\n"},
        {"[A]\nk=1\n[A]\nk=2\n", "A", "k", "3", "[A]\nk=3\n[A]\nk=2\n"},
        // A new key follows the section's last key line.
        {"[A]\nx=1\n; note\n\n[B]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n; note\n\n[B]\ny=2\n"},
        {"[A]\n; c\n[B]\n", "A", "k", "v", "[A]\nk=v\n; c\n[B]\n"},
        {"[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
        // A missing section is appended at the end.
        {"[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"# not a comment\n", "B", "k", "v", "# not a comment\n[B]\nk=v\n"},
        {"", "B", "k", "v", "[B]\nk=v\n"},
        // The file's line-end style is kept.
        {"[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"[A]\rx=1\r", "A", "x", "2", "[A]\rx=2\r"},
        {"[A]\r\nx=1\r\nk=1\r\n", "A", "x", "2", "[A]\r\nx=2\r\nk=1\r\n"},
        // Names without blanks, the value verbatim.
        {nullptr, " A ", " k\t", " spaced ", "[A]\nk= spaced \n"},
        // Removals.
        {"[A]\nx=1\nk=2\n[B]\n", "A", "k", nullptr, "[A]\nx=1\n[B]\n"},
        {"[A]\nk=2\n", "A", "j", nullptr, "[A]\nk=2\n"},
        {"top\n[A]\nx=1\n; c\n[B]\ny=2\n", "a", nullptr, nullptr, "top\n[B]\ny=2\n"},
        {"[B]\ny=2\n[A]\nx=1\n", "A", nullptr, nullptr, "[B]\ny=2\n"},
        {nullptr, "A", "k", nullptr, nullptr},
        {nullptr, "A", nullptr, nullptr, nullptr},
        // A byte-order mark stays in front.
        {"\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
    };
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (const TWriteCase& c : cases) {
        // Rows with a null Before need the path to be free, and the previous row may have left a
        // file there. Removing a path that does not exist is no error.
        std::filesystem::remove(path);
        if (c.Before) WriteBytes(path, c.Before);
        WritePrivateProfileString(c.Section, c.Key, c.Value, path);
        // Null fields are spelt out because building a std::string from a null pointer is
        // undefined.
        std::string what = std::string("before: ") + (c.Before ? c.Before : "(none)") +
                           " key: " + (c.Key ? c.Key : "(null)");
        if (c.After)
            EXPECT_EQ(ReadBytes(path), c.After) << what;
        else
            EXPECT_FALSE(std::filesystem::exists(path)) << what;
    }
}

// The first call creates the file and the second appends a section to it. Reading "pos" and
// "attr.x" shows that the stored spelling does not matter to a lookup.
TEST(PrivateProfileWrite, WrittenValuesReadBack) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    EXPECT_TRUE(WritePrivateProfileString("POS", "Attr.X", "-1", path));
    EXPECT_TRUE(WritePrivateProfileString("APPFONT", "FaceName", "IPAゴシック", path));
    EXPECT_EQ(GetPrivateProfileInt("pos", "attr.x", 0, path), -1);
    EXPECT_EQ(GetPrivateProfileString("APPFONT", "FaceName", "", path), "IPAゴシック");
}

// A write changes the line it concerns and no other, whatever the encoding of
// the others; each value read is converted from CP932 when it is not UTF-8.
TEST(PrivateProfileWrite, OtherLinesKeepTheirBytesWhateverTheirEncoding) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    const std::string cp932 = ReadBytes(std::string(KVO_SELECT_TEST_DATA) + "/cp932.ini");
    WriteBytes(path, cp932);
    EXPECT_TRUE(WritePrivateProfileString("FILTER", "filter12", "S", path));
    EXPECT_TRUE(WritePrivateProfileString("FILTER", "filter20", "言語", path));
    // The two new lines are expected at the very end and with CRLF, which holds only while the
    // data file uses CRLF and ends with a key line of FILTER. Keep that in mind when editing
    // cp932.ini.
    EXPECT_EQ(ReadBytes(path), cp932 + "filter12=S\r\nfilter20=言語\r\n");
    // The file now mixes CP932 and UTF-8 lines, so one encoding decided for the whole file would
    // garble one of these two values.
    EXPECT_EQ(GetPrivateProfileString("FILTER", "filter10", "", path), "ｱｾﾝﾌﾞﾘ言語");
    EXPECT_EQ(GetPrivateProfileString("FILTER", "filter20", "", path), "言語");

    // A UTF-8 file with one Latin-1 byte in a comment is still UTF-8 where
    // its values are.
    const std::string utf8 =
        "; caf\xE9\n[APPFONT]\nFaceName=IPAゴシック\n[FONT]\nFaceName=ＭＳ 明朝\n";
    // The lone E9 byte makes the file as a whole invalid UTF-8, yet the face names must not be
    // taken for CP932.
    WriteBytes(path, utf8);
    EXPECT_EQ(GetPrivateProfileString("APPFONT", "FaceName", "", path), "IPAゴシック");
    EXPECT_TRUE(WritePrivateProfileString("FONT", "Height", "12", path));
    EXPECT_EQ(ReadBytes(path), utf8 + "Height=12\n");
    EXPECT_EQ(GetPrivateProfileString("FONT", "FaceName", "", path), "ＭＳ 明朝");
}

// What could never be read back as written is refused, the file unchanged:
// line ends, a key that holds "=" or would be a comment or a header, a
// section name that holds "]". Names that merely look odd are stored.
TEST(PrivateProfileWrite, NamesAndValuesThatWouldNotReadBackAreRefused) {
    // Examples of what a refusal prevents: key "a=b" with value "1" would read back as key "a"
    // with value "b=1", and section "A]" would give the header "[A]]", which reads as "A". The
    // test for ";" and "[" has to look past leading blanks, as " ;k" shows. Section "[A" is fine,
    // because "[[A]" still ends at its "]".
    const struct {
        const char* Section;
        const char* Key;
        const char* Value;
        bool Stored;
    } cases[] = {
        {"A", "k", "1\n[B]", false}, {"A", "k\r", "1", false}, {"A\n", "k", "1", false},
        {"A", "a=b", "1", false},    {"A", "=", "1", false},   {"A", ";k", "1", false},
        {"A", " ;k", "1", false},    {"A", "[k", "1", false},  {"A", "\t[B]", "1", false},
        {"A]", "k", "1", false},     {"[A]", "k", "1", false}, {"A]B", "k", "1", false},
        {"A", "k;", "1", true},      {"A", "k[1]", "1", true}, {"A", "k", "=;[]", true},
        {"[A", "k", "1", true},      {"A=B", "k", "1", true},  {"A;", "k", "1", true},
    };
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    for (const auto& c : cases) {
        const std::string what = std::string(c.Section) + " " + c.Key + " " + c.Value;
        // Each row starts from the same bytes, so a refused write can be checked against them.
        WriteBytes(path, "[A]\nk=1\n");
        EXPECT_EQ(WritePrivateProfileString(c.Section, c.Key, c.Value, path), c.Stored) << what;
        if (c.Stored) {
            // The default "-" equals none of the values, so a key that was not stored cannot pass.
            EXPECT_EQ(GetPrivateProfileString(c.Section, c.Key, "-", path), c.Value) << what;
        } else {
            EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n") << what;
        }
    }
}

// Putting a new file in place by renaming would turn the link into a plain file and drop the old
// mode, so a write has to go to the link's target and carry the permissions over.
TEST(PrivateProfileWrite, KeepsPermissionsAndSymbolicLinks) {
    TTempDir dir;
    std::string real = dir / "real.ini";
    std::string link = dir / "kvo.ini";
    WriteBytes(real, "[A]\nk=1\n");
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, link);
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "2", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(PrivateProfileWrite, NewFileTakesTheUmask) {
    TTempDir dir;
    // A mode of 0666 less the umask 027 leaves 0640. The umask belongs to the whole process, so it
    // is put back before an ASSERT can leave the test.
    mode_t old = umask(027);
    WritePrivateProfileString("A", "k", "1", dir / "kvo.ini");
    umask(old);
    struct stat st;
    ASSERT_EQ(stat((dir / "kvo.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(PrivateProfileWrite, FailedWritesChangeNothing) {
    TTempDir dir;
    WriteBytes(dir / "file", "plain");
    std::filesystem::create_directory(dir / "sub.ini");
    // Three ways to fail: the parent directory is missing, the parent is a regular file, the
    // target itself is a directory.
    const std::string paths[] = {dir / "missing/kvo.ini", dir / "file/kvo.ini", dir / "sub.ini"};
    for (const std::string& path : paths) {
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", path)) << path;
        // The third path does exist, as a directory, so the check asks for a regular file instead
        // of mere existence.
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(ReadBytes(dir / "file"), "plain");
    // No temporary file may be left behind either.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "sub.ini"));
}

TEST(PrivateProfileWrite, ReadOnlyDirectoryAndFileStayAsTheyWere) {
    TTempDir dir;
    std::string sub = dir / "ro";
    std::filesystem::create_directory(sub);
    std::string inDir = sub + "/kvo.ini";
    std::string roFile = dir / "ro.ini";
    WriteBytes(inDir, "[A]\nk=1\n");
    WriteBytes(roFile, "[A]\nk=1\n");
    // The modes change only after both files are written, since kvo.ini could not be created in
    // the directory afterwards.
    chmod(sub.c_str(), 0555);
    chmod(roFile.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", inDir));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", roFile));
    EXPECT_EQ(ReadBytes(inDir), "[A]\nk=1\n");
    EXPECT_EQ(ReadBytes(roFile), "[A]\nk=1\n");
    // Just kvo.ini remains, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), {}), 1);
}

TEST(PrivateProfileWrite, CrashBeforeTheRenameLeavesTheOldFile) {
    TTempDir dir;
    std::string path = dir / "kvo.ini";
    WriteBytes(path, "[A]\nk=1\n");
    // EXPECT_EXIT runs the call in a child process. Exit code 3 proves that the callback was
    // reached, and _exit skips destructors, so the child does not clean up the directory that the
    // parent goes on to inspect.
    EXPECT_EXIT(ReplaceFile(path, "[A]\nk=2\n", [] { _exit(3); }), testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "1");
    // The next write still goes through.
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "3", path));
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", path), "3");
}

} // namespace
