/*
 * Checks the text search over documents loaded from memory. Search starts beside the current line,
 * goes one way without wrapping, and returns a line index, SearchNotFound or SearchTextEmpty. The
 * typed text is UTF-8, so the encoding the document detected decides which bytes are compared and
 * where a character may start.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LanguageCode.h"
#include "viewer/TSourceDocument.h"
#include "viewer/TextSearch.h"

namespace {

TSourceDocument Loaded(const std::string& text, LanguageCode language = lcOther) {
    TSourceDocument document(language);
    document.LoadText({text, false});
    return document;
}

} // namespace

TEST(Search, FindsTheNextOrPreviousLineOnly) {
    // The final line feed adds an empty line, so the indexes run from 0 to 5 and the case that
    // starts at 5 stands on that empty line.
    const TSourceDocument doc = Loaded("alpha\nbeta x\ngamma\nbeta\ndelta beta\n");
    struct Case {
        const char* what;
        int curLine;
        const char* text;
        bool backward;
        int found;
    };
    // The current line does not count: forward from 1 finds 3, not 1, and backward from 1 finds
    // nothing although 3 and 4 match.
    const Case cases[] = {
        {"forward", 0, "beta", false, 1},
        {"forward skips the current line", 1, "beta", false, 3},
        {"a line that equals the text", 2, "beta", false, 3},
        {"at the end of a line", 3, "beta", false, 4},
        {"backward", 4, "beta", true, 3},
        {"backward never wraps", 1, "beta", true, SearchNotFound},
        {"only on the current line", 2, "gamma", false, SearchNotFound},
        {"only on the current line, backward", 2, "gamma", true, SearchNotFound},
        {"from the last line", 5, "alpha", false, SearchNotFound},
        {"case counts", 0, "BETA", false, SearchNotFound},
        {"longer than every line", 0, "delta beta delta", false, SearchNotFound},
        {"empty text", 0, "", false, SearchTextEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Search(doc, c.curLine, c.text, c.backward), c.found);
    }
}

TEST(Search, NoLinesFindNothing) {
    TSourceDocument empty(lcCpp);
    EXPECT_EQ(Search(empty, 0, "x", false), SearchNotFound);
    EXPECT_EQ(Search(empty, -1, "x", true), SearchNotFound);
    // The check for an empty text comes before the one for an empty document.
    EXPECT_EQ(Search(empty, 0, "", false), SearchTextEmpty);
}

// In Shift_JIS "＋" is 81 7B: its second byte is "{", which a search must not
// find, while a "{" of its own on the same line is found. The typed text is
// UTF-8 and matches the document's Shift_JIS bytes.
TEST(Search, ShiftJisMatchesStartOnCharacters) {
    const std::string plus = "\x81\x7B";
    const std::string hyou = "\x95\x5C"; // 表
    const TSourceDocument doc =
        Loaded("x\n" + plus + "\na" + plus + "b {\n" + hyou + "\x82\xA0\n", lcCpp);
    // The searches below mean something only if the bytes were taken as Shift_JIS pairs, so a
    // wrong detection ends the test here.
    ASSERT_EQ(doc.Encoding(), TTextEncoding::Cp932);
    EXPECT_EQ(Search(doc, 0, "{", false), 2);
    EXPECT_FALSE(ContainsAtCharacter(plus, "{", TTextEncoding::Cp932));
    EXPECT_EQ(Search(doc, 0, "＋", false), 1);
    EXPECT_EQ(Search(doc, 2, "表", false), 3);
    // A character the document's encoding cannot hold is nowhere.
    EXPECT_EQ(Search(doc, 0, "😀", false), SearchNotFound);
}

TEST(Search, Utf8DocumentsCompareTheTypedBytes) {
    const TSourceDocument doc = Loaded("first\n// 表示テスト\n");
    ASSERT_EQ(doc.Encoding(), TTextEncoding::Utf8);
    EXPECT_EQ(Search(doc, 0, "表示", false), 1);
}
