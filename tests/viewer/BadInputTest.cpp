// What a viewer makes of files no source looks like, and of files it cannot
// open: the lines and messages it ends with, within seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "base/LanguageCode.h"
#include "platform/MessageBoxFlags.h"
#include "platform/ModalHook.h"
#include "platform/ScrollCodes.h"
#include "platform/VirtualKeys.h"
#include "viewer/SourceText.h"
#include "viewer/SyntaxJump.h"
#include "viewer/TLineParser.h"
#include "viewer/TSourceDocument.h"
#include "viewer/ViewerTexts.h"

#include "ViewerWindows.h"

namespace {

using TClock = std::chrono::steady_clock;

// Generous, for sanitizer builds on a busy machine: what it guards against,
// reading a gigabyte to its end or waiting on a FIFO, takes far longer.
constexpr auto WithinSeconds = std::chrono::seconds(20);

// count copies of unit, built by doubling.
std::string Repeated(std::string_view unit, std::size_t count) {
    std::string s(unit);
    s.reserve(unit.size() * count);
    while (s.size() * 2 <= unit.size() * count)
        s += s;
    s.append(s, 0, unit.size() * count - s.size());
    return s;
}

// Every record fits the store's rules: at most 1022 bytes, no line feed, and
// in a UTF-8 document no record cut inside a character.
void ExpectWellFormedRecords(const TSourceDocument& doc) {
    for (int i = 0; i < doc.LineCount(); ++i) {
        const std::string& text = doc.Line(i).text;
        ASSERT_LE(text.size(), TSourceDocument::MaxLineBytes) << "line " << i;
        ASSERT_EQ(text.find('\n'), std::string::npos) << "line " << i;
        if (doc.Encoding() == TTextEncoding::Utf8) {
            ASSERT_EQ(PrefixForBytes(doc.Encoding(), text, text.size()), text.size())
                << "line " << i;
        }
    }
}

// A file of size bytes whose first bytes are head; the rest is a hole that
// reads as NUL bytes and takes no room on disk.
std::string SparseFile(const TTempDir& dir, const std::string& name, const std::string& head,
                       off_t size) {
    const std::string path = dir.Write(name, head);
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
}

std::string Numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// The messages a viewer frame showed while opening, as "caption:text".
struct TOpened {
    std::vector<std::string> Boxes;
    std::string Caption;
    int Lines = 0;
};

TOpened OpenAndAnswer(const TFileEntry& entry) {
    TOpened opened;
    SetModalHook([&opened](TModalInfo& info) {
        opened.Boxes.push_back(info.Caption + ":" + info.Text);
        info.Press(IDOK);
    });
    {
        TOpenViewer open(entry);
        opened.Caption = open.frame->GetWindowText();
        opened.Lines = open.viewer->LineCount();
    }
    SetModalHook({});
    return opened;
}

TFileEntry EntryFor(const std::string& name, LanguageCode code) {
    TFileEntry entry;
    entry.FileName = entry.Name = name;
    entry.Code = code;
    return entry;
}

// What the user sees for a file a viewer cannot open: the warning with the
// name and the reason, then the empty viewer under the frame's title.
void ExpectToldThenEmpty(const std::string& name, const std::string& reason) {
    SCOPED_TRACE(name);
    const auto start = TClock::now();
    const TOpened opened = OpenAndAnswer(EntryFor(name, lcCpp));
    EXPECT_LT(TClock::now() - start, WithinSeconds);
    EXPECT_EQ(opened.Boxes, std::vector<std::string>{"警告:ファイル(" + name +
                                                     ")を開くことができません。\n" + reason});
    EXPECT_EQ(opened.Lines, 0);
    EXPECT_EQ(opened.Caption, name);
}

} // namespace

TEST(ViewerBadInput, OddBytesLoadIntoWellFormedLines) {
    std::string binary;
    for (int i = 0; i < 64 * 1024; ++i) {
        const char c = static_cast<char>((i * 7919 + i / 13) & 0xFF);
        binary += c == '\x1a' ? '\x1b' : c; // a Ctrl-Z would end the text
    }
    const std::string fiftyMb(50u << 20, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        int lines;
        bool leftOut;
        TTextEncoding encoding;
    };
    const Case cases[] = {
        {"binary", binary, -1, false, TTextEncoding::Cp932},
        {"NUL bytes", std::string("a\0b\n\0\n", 6), 3, false, TTextEncoding::Utf8},
        {"overlong UTF-8", "a\xC0\x80z\n", 2, false, TTextEncoding::Cp932},
        {"UTF-8 cut at the end", "ok\n\xE3\x81", 2, false, TTextEncoding::Cp932},
        {"surrogate in UTF-8", "\xED\xA0\x80\n", 2, false, TTextEncoding::Cp932},
        {"Shift_JIS lead byte at the end", "abc\x82", 1, false, TTextEncoding::Cp932},
        {"Shift_JIS lead byte before a line feed", "\x82\n\x82\xA0\n", 3, false,
         TTextEncoding::Cp932},
        {"a 50 MB line", fiftyMb, TSourceDocument::MaxLines, true, TTextEncoding::Utf8},
        {"a 50 MB line of a UTF-8 character", Repeated("\xE3\x81\x82", (50 << 20) / 3),
         TSourceDocument::MaxLines, true, TTextEncoding::Utf8},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = TClock::now();
        TSourceDocument doc(lcCpp);
        const TLoadResult result = doc.Load(dir.Write("BAD.C", c.bytes));
        EXPECT_LT(TClock::now() - start, WithinSeconds);
        std::fprintf(
            stderr, "%s %lld ms\n", c.what,
            (long long)std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start)
                .count());
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.storeFull, c.leftOut);
        EXPECT_EQ(doc.Encoding(), c.encoding);
        if (c.lines >= 0) {
            EXPECT_EQ(doc.LineCount(), c.lines);
        }
        EXPECT_GT(doc.LineCount(), 0);
        ExpectWellFormedRecords(doc);
    }
}

// Carriage returns are dropped, but they are read: a file of them is read
// up to the limit of file bytes, not to its end.
TEST(ViewerBadInput, FileBytesAreCountedAgainstTheReadLimit) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t maxBytes;
        std::string kept;
        bool more;
    };
    const Case cases[] = {
        {"CRs beyond the file-byte limit", "ab\r\r\r\r\r\rcd", 3, "ab", true},
        {"CRs up to the file-byte limit", "ab\r\r\r\r", 3, "ab", false},
        {"CRLF lines within both limits", "a\r\nb\r\n", 4, "a\nb\n", false},
        {"kept bytes beyond the limit", "abcdef", 3, "abc", true},
        {"Ctrl-Z before the file-byte limit",
         "a\r\r\x1a"
         "bbbbbbbb",
         2, "a", false},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSourceRead read = ReadSourceFile(dir.Write("CR.TXT", c.bytes), c.maxBytes);
        ASSERT_TRUE(read.Text);
        EXPECT_EQ(read.Text->bytes, c.kept);
        EXPECT_EQ(read.Text->more, c.more);
    }
}

TEST(ViewerBadInput, AFileOfCarriageReturnsStopsAtTheReadLimit) {
    TTempDir dir;
    // More carriage returns than the viewer reads, then a line it must not
    // reach; and a file of twice-converted line ends (CR CR LF) that fills
    // the store exactly, which it must read whole.
    const std::string crs(24u << 20, '\r');
    const std::string full(TSourceDocument::MaxLineBytes - 1, 'y');
    std::string crcrlf;
    for (int i = 0; i < TSourceDocument::MaxLines; ++i)
        crcrlf += full + "\r\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        int lines;
        std::string last;
        bool leftOut;
    };
    const Case cases[] = {
        {"carriage returns", crs + "TAIL\n", 1, "", true},
        {"CR CR LF lines filling the store", crcrlf, TSourceDocument::MaxLines, full, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = TClock::now();
        TSourceDocument doc(lcOther);
        const TLoadResult result = doc.Load(dir.Write("CR.TXT", c.bytes));
        EXPECT_LT(TClock::now() - start, WithinSeconds);
        EXPECT_EQ(result.storeFull, c.leftOut);
        ASSERT_EQ(doc.LineCount(), c.lines);
        EXPECT_EQ(doc.Line(c.lines - 1).text, c.last);
    }
}

TEST(ViewerBadInput, AGigabyteFileOpensWithTheFirstLinesAndTheMessage) {
    TViewerSandbox sandbox;
    SparseFile(sandbox.Dir(), "HUGE.TXT", Numbered(20000), off_t{1} << 30);
    const auto start = TClock::now();
    const TOpened opened = OpenAndAnswer(EntryFor("HUGE.TXT", lcOther));
    EXPECT_LT(TClock::now() - start, WithinSeconds);
    EXPECT_EQ(opened.Boxes, std::vector<std::string>{"警告:" + MaxLinesText(10000)});
    EXPECT_EQ(opened.Lines, 10000);
    EXPECT_EQ(opened.Caption, "HUGE.TXT( 10000 Step, 0 Label )");
}

TEST(ViewerBadInput, AFileThatCannotBeOpenedIsToldThenShownEmpty) {
    TViewerSandbox sandbox;
    const TTempDir& dir = sandbox.Dir();
    ASSERT_EQ(::mkdir((dir / "DIR.C").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo((dir / "PIPE.C").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketName = dir / "SOCK.C";
    ASSERT_LT(socketName.size(), sizeof address.sun_path);
    socketName.copy(address.sun_path, socketName.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("LOOP.C", (dir / "LOOP.C").c_str()), 0);
    // Listed, then removed before the viewer opens it.
    sandbox.Entry("GONE.C", "int x;\n", lcCpp);
    ASSERT_EQ(std::remove((dir / "GONE.C").c_str()), 0);

    ExpectToldThenEmpty("NONE.C", "No such file or directory");
    ExpectToldThenEmpty("GONE.C", "No such file or directory");
    ExpectToldThenEmpty("DIR.C", "not a regular file");
    ExpectToldThenEmpty("PIPE.C", "not a regular file");
    ExpectToldThenEmpty("SOCK.C", "not a regular file");
    ExpectToldThenEmpty("LOOP.C", "Too many levels of symbolic links");
    ::close(sock);
}

// A kernel file claims no size but shows its text.
TEST(ViewerBadInput, AFileThatClaimsNoSizeShowsItsText) {
    std::ifstream in("/proc/cpuinfo");
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const TSourceRead read = ReadSourceFile("/proc/cpuinfo", 1 << 20);
    ASSERT_TRUE(read.Text) << read.Reason;
    EXPECT_EQ(read.Text->bytes.size(), text.str().size());
    EXPECT_TRUE(read.Text->bytes == text.str());
}

TEST(ViewerBadInput, AFileWithoutReadPermissionIsToldThenShownEmpty) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, who may read any file: a file without read "
                        "permission cannot be tried";
    TViewerSandbox sandbox;
    sandbox.Entry("SECRET.C", "int x;\n", lcCpp);
    ASSERT_EQ(::chmod((sandbox.Dir() / "SECRET.C").c_str(), 0), 0);
    ExpectToldThenEmpty("SECRET.C", "Permission denied");
}

TEST(ViewerBadInput, OddNamesAreOpenedByTheirBytesAndShownSafely) {
    struct Case {
        std::string name;
        std::string caption; // as the frame shows it
        std::string shown;   // as the warning shows it
    };
    const Case cases[] = {
        {"my file.c", "my file.c", "my file.c"},
        {"it's \"q\".c", "it's \"q\".c", "it's \"q\".c"},
        {"two\nlines.c", "two\nlines.c", "two\\nlines.c"},
        {"tab\there.c", "tab\there.c", "tab\\there.c"},
        {"bell\x07.c", "bell\x07.c", "bell\\x07.c"},
        {"cr\r.c", "cr\r.c", "cr\\r.c"},
        {"c1\xC2\x85.c", "c1\xC2\x85.c", "c1\\xC2\\x85.c"},
        {"sjis\x95\x5c.c", "sjis\xEF\xBF\xBD\x5c.c", "sjis\xEF\xBF\xBD\x5c.c"},
    };
    TViewerSandbox sandbox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const TOpened opened = OpenAndAnswer(sandbox.Entry(c.name, "int x;\n{\n}\n", lcCpp));
        EXPECT_TRUE(opened.Boxes.empty());
        EXPECT_EQ(opened.Lines, 4);
        EXPECT_EQ(opened.Caption, c.caption + "( 4 Step, 0 Label )");
        EXPECT_EQ(OpenFailedText(c.name, "r"),
                  "ファイル(" + c.shown + ")を開くことができません。\nr");
    }
}

// The stored depth is one byte. Lines nested deeper than it holds keep its
// top value; a jump from such a line goes nowhere, and every other jump
// lands exactly on its block's other end, never outside the block.
TEST(ViewerBadInput, ThreeHundredNestedBracesJumpWithinTheirBlocks) {
    constexpr int Depth = 300;
    std::string text;
    for (int i = 0; i < Depth; ++i)
        text += "{\n";
    for (int i = 0; i < Depth; ++i)
        text += "}\n";
    TSourceDocument doc(lcCpp);
    doc.LoadText({text, false});
    ASSERT_EQ(doc.LineCount(), 2 * Depth + 1);
    // Line i opens the block that line 2 * Depth - 1 - i closes.
    auto closer = [](int opener) { return 2 * Depth - 1 - opener; };
    auto at = [&doc](int line) { return TViewState{doc.LineCount(), 20, 0, line, false}; };
    for (int i = 0; i < Depth; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.Line(i).depth, std::min(i + 1, int{MaxStoredDepth}));
        TJumpHistory history;
        const TViewStep forward = ForwardSyntaxJump(doc, at(i), history);
        const TViewStep backward = BackwardSyntaxJump(doc, at(closer(i)), history);
        if (i + 1 < MaxStoredDepth) {
            EXPECT_EQ(forward.State.CurLine, closer(i));
            EXPECT_EQ(forward.Repaint, TRepaint::Full);
        } else {
            EXPECT_EQ(forward.Repaint, TRepaint::None);
            EXPECT_EQ(forward.State.CurLine, i);
        }
        // The closer of block i leaves depth i after it.
        if (i < MaxStoredDepth) {
            EXPECT_EQ(backward.State.CurLine, i);
        } else {
            EXPECT_EQ(backward.Repaint, TRepaint::None);
            EXPECT_EQ(backward.State.CurLine, closer(i));
        }
    }
}

// Settings hand-edited to the ends of the int range still give a viewer that
// opens, moves and paints.
TEST(ViewerBadInput, ExtremeViewerSettingsStillShowTheFile) {
    for (const char* settings :
         {"[TAB]\nTabCpp=2147483647\n[FONT]\nHeight=2147483647\nWeight=2147483647\n",
          "[TAB]\nTabCpp=-2147483648\n[FONT]\nHeight=-2147483648\nWeight=-2147483648\n"
          "Italic=-2147483648\n"}) {
        SCOPED_TRACE(settings);
        TViewerSandbox sandbox(settings);
        std::string text;
        for (int i = 0; i < 200; ++i)
            text += "\tint v" + std::to_string(i) + " = 0;\t// x\n";
        TOpenViewer open(sandbox.Entry("T.C", text, lcCpp));
        TMdlDraw& v = *open.viewer;
        EXPECT_EQ(v.LineCount(), 201);
        for (unsigned key : {VK_NEXT, VK_DOWN, VK_END, VK_HOME, VK_PRIOR, VK_UP})
            v.EvKeyDown(key, 1, 0);
        v.EvVScroll(SB_THUMBTRACK, 150);
        open.Repaint();
        EXPECT_GE(v.CurLine, 0);
        EXPECT_LT(v.CurLine, v.LineCount());
    }
}
