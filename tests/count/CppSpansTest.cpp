#include "count/engine/CppSpans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "count/engine/ByteScan.h"

// The spans of comments and strings guessed for a whole chunk at once: what
// they come to where the guess holds, what it must leave to the serial scan,
// and how often ordinary code gets through.

namespace {

using CppState::Scan;

// The marks of the 64 bytes of text from at (blanks past its end), bit by bit:
// tokens at their second byte, quotes unless a backslash escapes them.
TCppSpanMarks MarksOf(std::string_view text, std::size_t at = 0) {
    auto byte = [&](std::ptrdiff_t i) {
        const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(at) + i;
        return k >= 0 && k < static_cast<std::ptrdiff_t>(text.size()) ? text[k] : ' ';
    };
    TCppSpanMarks m{};
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        const char c = byte(i), before = byte(i - 1);
        int backslashes = 0;
        while (byte(i - 1 - backslashes) == '\\')
            ++backslashes;
        m.Lf |= c == '\n' ? bit : 0;
        m.Quotes |= c == '"' && backslashes % 2 == 0 ? bit : 0;
        m.Apostrophes |= c == '\'' ? bit : 0;
        m.OpensLine |= before == '/' && c == '/' ? bit : 0;
        m.OpensBlock |= before == '/' && c == '*' ? bit : 0;
        m.ClosesBlock |= before == '*' && c == '/' ? bit : 0;
        m.Brace2 |= byte(i - 2) == '{' || byte(i - 2) == '}' ? bit : 0;
    }
    const uint64_t ends = m.OpensLine | m.OpensBlock | m.ClosesBlock;
    m.Shared = ends & ends << 1 & ~(m.OpensLine & m.OpensLine << 1);
    return m;
}

// The bits of the bytes of text that are c.
uint64_t BitsOf(std::string_view text, char c) {
    uint64_t bits = 0;
    for (std::size_t i = 0; i < text.size() && i < 64; ++i)
        bits |= text[i] == c ? uint64_t{1} << i : 0;
    return bits;
}

TEST(CppSpans, GuessedSpansOfOrdinaryCode) {
    struct TCase {
        std::string_view text;
        Scan start;
        std::string_view comment; // "c" under each byte of a comment
        Scan end;
    };
    const TCase cases[] = {
        {"x = \"/*\"; // c\n", Scan::Outside, "          cccc ", Scan::Outside},
        {"/* a */ y; // b '\nz", Scan::Outside, "ccccccc    cccccc  ", Scan::Outside},
        {"a */ b /* c\n d", Scan::InBlock, "cccc   ccccccccc", Scan::InBlock},
        {" still\n x = 1;", Scan::LineComment, "cccccc", Scan::Outside},
        {"s\\\\\" /* x */", Scan::InString, "     ccccccc", Scan::Outside},
        {"p = \"a\\\"b /* c", Scan::Outside, "", Scan::InString},
        {"/// doc\n", Scan::Outside, "ccccccc", Scan::Outside},
        {"/**/ x /***/ y\n", Scan::Outside, "cccc   ccccc", Scan::Outside},
    };
    for (const TCase& c : cases) {
        TCppSpans s;
        ASSERT_TRUE((GuessedSpans<TChunk, false>(MarksOf(c.text), c.start, false, s))) << c.text;
        uint64_t comment = BitsOf(c.comment, 'c');
        // A comment open at the text's end goes on over the blanks after it.
        if (c.end == Scan::InBlock) comment |= ~uint64_t{0} << c.text.size();
        EXPECT_EQ(s.Comment, comment) << c.text;
        EXPECT_EQ(s.End, c.end) << c.text;
        EXPECT_EQ(s.StopLf, BitsOf(c.text, '\n') & (c.end == Scan::InBlock ? 0 : comment << 1))
            << c.text;
    }
}

TEST(CppSpans, WhatTheGuessCannotTellIsLeftToTheSerialScan) {
    const std::string_view texts[] = {
        "/* \" */ x = \"a\";", // a quote in a comment
        "// it's\n",           // (an apostrophe in a comment is comment text)
        "s = \"open\n t;",     // a string over a line feed
        "x; // a /* b\n */",   // a block comment's token in a line comment
        "/* a /* b */",        // "/*" inside a block comment
        "a */ b",              // "*/" outside one
        "c = 'a';",            // a character literal
        "x //* y\n",           // tokens that share a byte
        "/*/ x */",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        TCppSpans s;
        const bool guessed =
            GuessedSpans<TChunk, false>(MarksOf(texts[i]), Scan::Outside, false, s);
        // Only the apostrophe inside a comment leaves the guess standing.
        EXPECT_EQ(guessed, i == 1) << texts[i];
    }
}

// With the brace option the "//" right after a brace stops its line there;
// only the first "//" of a line counts.
TEST(CppSpans, BracesBeforeTheFirstLineComment) {
    const std::string_view text = "{ x }// a {// b\ny // c\n{//\nz {// d";
    TCppSpans s;
    ASSERT_TRUE((GuessedSpans<TChunk, true>(MarksOf(text), Scan::Outside, false, s)));
    const uint64_t lf = BitsOf(text, '\n');
    EXPECT_EQ(s.StopLf, lf);
    EXPECT_EQ(s.BraceStopLf, lf & ~(uint64_t{1} << text.find("\n{")));
    EXPECT_EQ(s.End, Scan::LineComment);
    EXPECT_TRUE(s.EndBraceStop);
}

// Code like the bench corpus's (functions, comments of English and Shift_JIS
// text, format strings with escapes) is guessed chunk after chunk.
TEST(CppSpans, OrdinaryCodeGetsThroughChunkAfterChunk) {
    const std::string_view statements[] = {
        "    int count = index + 1;\n",
        "    total += value * 2; // check the buffer before use\n",
        "    if (a > b) {\n        a = b;\n    }\n",
        "    // \x95\x5C\x8E\xA6\x82\xB7\x82\xE9\n",
        "    printf(\"%d items\\n\", count);\n",
        "\n",
        "    for (int i = 0; i < n; ++i) {\n        buf[i] = 0; /* clear */\n    }\n",
        "    x = table[y & 15]; /* \x81\x7B\x82\xC6\x81\x7D */\n",
        "    return offset;\n",
        "/*\n * returns the number of entries\n *\n */\n",
        "    s = \"a \\\"quoted\\\" // word\";\n",
    };
    std::string text;
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += statements[(i * 7 + i / 5) % std::size(statements)];
    Scan scan = Scan::Outside;
    int chunks = 0, guessed = 0;
    for (std::size_t at = 0; at + 64 <= text.size(); at += 64, ++chunks) {
        TCppSpans s;
        if (!GuessedSpans<TChunk, false>(MarksOf(text, at), scan, false, s)) break;
        ++guessed;
        scan = s.End;
    }
    EXPECT_EQ(guessed, chunks);
}

} // namespace
