/*
 * Feeds exact bytes to TSourceDocument::Load and checks the resulting lines, counts, labels and
 * encoding. All tests but the last write their input into a TTempDir and pass the resulting path
 * to Load on a new document; the last loads the same sources from the fixture directory in two
 * encodings and compares the documents. TLoadResult tells whether the file was opened and whether
 * the line store filled up, while the document itself holds the lines. The captions and the
 * message text shown for these results are checked here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/LanguageCode.h"
#include "viewer/TSourceDocument.h"
#include "viewer/ViewerTexts.h"

#include "Fixtures.h"
#include "tests/common/TempDir.h"

namespace {

// Copies the line texts so that one comparison covers both their number and their contents; a
// missing or extra empty line at the end then fails the test.
std::vector<std::string> LinesOf(const TSourceDocument& doc) {
    std::vector<std::string> lines;
    for (int i = 0; i < doc.LineCount(); ++i)
        lines.push_back(doc.Line(i).text);
    return lines;
}

struct LoaderCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

} // namespace

TEST(Loader, BytesBecomeLines) {
    const std::string sjisPair = "\x82\xa0"; // あ
    const std::string utf8Char = "\xe3\x81\x82";
    // A line is cut at 1022 bytes: 2000 bytes give 1022 and 978. The cut comes as soon as the
    // piece is full, so exactly 1022 bytes leave an empty line behind, and a line feed after them
    // ends that empty line. A character is not split: 1021 bytes plus a two-byte pair would make
    // 1023, so the pair moves whole to the next line. CR is dropped anywhere, and Ctrl-Z ends the
    // text.
    const LoaderCase cases[] = {
        {"empty file", "", {""}},
        {"no final line feed", "a\nb", {"a", "b"}},
        {"final line feed", "a\nb\n", {"a", "b", ""}},
        {"a 2000-byte line", Repeat('x', 2000) + "\n", {Repeat('x', 1022), Repeat('x', 978), ""}},
        {"exactly 1022 bytes", Repeat('x', 1022), {Repeat('x', 1022), ""}},
        {"exactly 1022 bytes and a line feed",
         Repeat('x', 1022) + "\nb",
         {Repeat('x', 1022), "", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b", ""}},
        {"CR inside a line", "a\rb\n", {"ab", ""}},
        {"Ctrl-Z in the middle", "a\nb\x1a\nhidden\n", {"a", "b"}},
        {"Ctrl-Z at the end", "a\n\x1a", {"a", ""}},
        {"Shift_JIS pair across the cut",
         Repeat('x', 1021) + sjisPair,
         {Repeat('x', 1021), sjisPair}},
        {"UTF-8 sequence across the cut",
         Repeat('x', 1020) + utf8Char,
         {Repeat('x', 1020), utf8Char}},
    };
    TTempDir dir;
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, so that no result depends on lines loaded before. The file
        // F.TXT is the same one, overwritten each time.
        TSourceDocument doc(lcOther);
        TLoadResult result = doc.Load(dir.Write("F.TXT", c.bytes));
        EXPECT_TRUE(result.opened);
        EXPECT_FALSE(result.storeFull);
        EXPECT_EQ(LinesOf(doc), c.lines);
    }
}

TEST(Loader, CaptionNamesTheFileAndItsCounts) {
    EXPECT_EQ(ViewerCaption("MAIN.C", 120, 5), "MAIN.C( 120 Step, 5 Label )");
    TTempDir dir;
    TSourceDocument doc(lcCpp);
    doc.Load(dir.Write("EMPTY.C", ""));
    // An empty file still holds one empty line, which the caption counts as a step.
    EXPECT_EQ(ViewerCaption("EMPTY.C", doc.LineCount(), doc.LabelCount()),
              "EMPTY.C( 1 Step, 0 Label )");
    // A name that is not UTF-8 is shown, not dropped.
    EXPECT_EQ(ViewerCaption("A\xff.C", 1, 0), "A\xef\xbf\xbd.C( 1 Step, 0 Label )");
}

// A full store is told however the file ends: after 10 000 lines and a
// final line feed, the empty line that follows has no room either.
TEST(Loader, MaximumLinesMessageWheneverTheStoreIsFull) {
    auto numbered = [](int n, bool finalLineFeed) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            text += "line " + std::to_string(i);
            if (i + 1 < n || finalLineFeed) text += '\n';
        }
        return text;
    };
    struct Case {
        const char* what;
        int lines;
        bool finalLineFeed;
        int stored;
        bool full;
    };
    // Full means that the count has reached 10000, not that text was lost. 9999 lines with a final
    // line feed make 9999 + 1 empty line = 10000, so the store is full although everything fitted.
    const Case cases[] = {
        {"9 999 lines and a final line feed", 9999, true, 10000, true},
        {"9 999 lines", 9999, false, 9999, false},
        {"10 000 lines", 10000, false, 10000, true},
        {"10 000 lines and a final line feed", 10000, true, 10000, true},
        {"10 001 lines", 10001, false, 10000, true},
        {"10 001 lines and a final line feed", 10001, true, 10000, true},
    };
    TTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSourceDocument doc(lcOther);
        TLoadResult result = doc.Load(dir.Write("BIG.TXT", numbered(c.lines, c.finalLineFeed)));
        EXPECT_EQ(result.storeFull, c.full);
        EXPECT_EQ(doc.LineCount(), c.stored);
        // The smallest case has 9999 lines, so index 9998 exists in every case and shows that the
        // lines kept their order up to there.
        EXPECT_EQ(doc.Line(9998).text, "line 9998");
    }
    EXPECT_EQ(MaxLinesText(10000),
              "最大行(10000)を越えました。申し訳ありませんが行数を少なくしてください。");
}

TEST(Loader, LongTextBeyondTheStoreIsLeftOutNotRead) {
    // Far more text than the store can hold: loading stops at the store.
    std::string text;
    // Each 1500-byte line is cut into 1022 and 478 bytes, so 12000 of them would need 24000 places
    // in a store of 10000.
    for (int i = 0; i < 12000; ++i)
        text += Repeat('y', 1500) + "\n";
    TTempDir dir;
    TSourceDocument doc(lcOther);
    TLoadResult result = doc.Load(dir.Write("HUGE.TXT", text));
    EXPECT_TRUE(result.storeFull);
    EXPECT_EQ(doc.LineCount(), 10000);
}

TEST(Loader, OpensOnlyRegularFilesByTheirExactName) {
    TTempDir dir;
    TSourceDocument missing(lcCpp);
    TLoadResult result = missing.Load(dir / "NONE.C");
    EXPECT_FALSE(result.opened);
    // A file that could not be opened leaves no lines at all, unlike an empty file, which leaves
    // one.
    EXPECT_EQ(missing.LineCount(), 0);

    // An ordinary blocking open of a FIFO for reading waits for a writer, and there is none here,
    // so Load has to refuse it without waiting or the test would hang.
    std::string fifo = dir / "PIPE.C";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TSourceDocument fromFifo(lcCpp);
    EXPECT_FALSE(fromFifo.Load(fifo).opened);

    TSourceDocument fromDir(lcCpp);
    EXPECT_FALSE(fromDir.Load(dir.Path()).opened);

    // The name with a blank in it is the file, not a padded field.
    dir.Write("my file.c", "int x;\n");
    TSourceDocument blanks(lcCpp);
    EXPECT_TRUE(blanks.Load(dir / "my file.c").opened);
    EXPECT_EQ(blanks.Line(0).text, "int x;");
}

TEST(Loader, EncodingIsDecidedOncePerFile) {
    TTempDir dir;
    TSourceDocument utf8(lcOther);
    // The first line is plain ASCII and fits both encodings, so the decision has to come from the
    // bytes of the second. These are the UTF-8 bytes of the same two characters that S.TXT holds
    // in Shift_JIS.
    utf8.Load(dir.Write("U.TXT", "plain\n\xe8\xa1\xa8\xe7\xa4\xba\n"));
    EXPECT_EQ(utf8.Encoding(), TTextEncoding::Utf8);
    TSourceDocument sjis(lcOther);
    sjis.Load(dir.Write("S.TXT", "plain\n\x95\x5c\x8e\xa6\n"));
    EXPECT_EQ(sjis.Encoding(), TTextEncoding::Cp932);
    TSourceDocument ascii(lcOther);
    ascii.Load(dir.Write("A.TXT", "plain\n"));
    EXPECT_EQ(ascii.Encoding(), TTextEncoding::Utf8);
}

TEST(Loader, ShiftJisAndUtf8CopiesGiveTheSameDepthsAndLabels) {
    // The two arrays run in parallel: files[f] is loaded with codes[f]. A new fixture needs an
    // entry in both and a higher loop bound.
    const char* files[] = {"MAIN.C", "DEFS.H", "START.ASM", "BIOS.INC", "CALC.PAS", "MENU.BAS"};
    const LanguageCode codes[] = {lcCpp, lcCpp, lcAsm, lcAsm, lcPascal, lcBasic};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(files[f]);
        TSourceDocument sjis(codes[f]);
        TSourceDocument utf8(codes[f]);
        ASSERT_TRUE(sjis.Load((FixtureDir() / "sjis" / files[f]).string()).opened);
        ASSERT_TRUE(utf8.Load((FixtureDir() / "utf8" / files[f]).string()).opened);
        EXPECT_EQ(sjis.Encoding(), TTextEncoding::Cp932);
        EXPECT_EQ(utf8.Encoding(), TTextEncoding::Utf8);
        // Must stop the test on a difference, because the loop below uses one index for both
        // documents. The texts are not compared, since their bytes differ by encoding.
        ASSERT_EQ(sjis.LineCount(), utf8.LineCount());
        for (int i = 0; i < sjis.LineCount(); ++i) {
            EXPECT_EQ(sjis.Line(i).depth, utf8.Line(i).depth) << "line " << i;
            EXPECT_EQ(sjis.Line(i).isFunction, utf8.Line(i).isFunction) << "line " << i;
        }
        ASSERT_EQ(sjis.LabelCount(), utf8.LabelCount());
        for (int k = 0; k < sjis.LabelCount(); ++k)
            EXPECT_EQ(sjis.Index().EntryAt(k)->line, utf8.Index().EntryAt(k)->line);
    }
}
