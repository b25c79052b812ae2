#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/count/corpus/SplitMix.h"
#include "count/engine/GenericMachine.h"
#include "lang/LanguageDetect.h"
#include "lang/Languages.h"

namespace {

using namespace std::string_view_literals;

// The pieces random texts are made of: markers of many families, escapes,
// line ends, blanks, Shift_JIS pairs (one with a backslash, one with a
// quote-like second byte), UTF-8, and stretches of plain code long enough for
// the plain-code skip.
constexpr std::array Pieces = {
    "//"sv,
    "/*"sv,
    "*/"sv,
    "/**"sv,
    "///"sv,
    "\""sv,
    "'"sv,
    "`"sv,
    "\\"sv,
    "\\\""sv,
    "\\\\"sv,
    "\n"sv,
    "\n"sv,
    "\n"sv,
    "\r\n"sv,
    "\r"sv,
    " "sv,
    "  "sv,
    "\t"sv,
    "#"sv,
    "--"sv,
    "{-"sv,
    "-}"sv,
    "(*"sv,
    "*)"sv,
    "{"sv,
    "}"sv,
    ";"sv,
    "%"sv,
    "R\"x("sv,
    ")x\""sv,
    "r#\""sv,
    "\"#"sv,
    "b'"sv,
    "'a"sv,
    "<<"sv,
    "EOF"sv,
    "<<EOF\n"sv,
    "\"\"\""sv,
    "'''"sv,
    "[["sv,
    "]]"sv,
    "--[["sv,
    "=="sv,
    "<!--"sv,
    "-->"sv,
    "<script>"sv,
    "</script>"sv,
    "<style>"sv,
    "REM "sv,
    "```"sv,
    "```c\n"sv,
    "x"sv,
    "a1"sv,
    "\x82\xa0"sv,
    "\x82\x5c"sv,
    "\x81\x7b"sv,
    "\xe3\x81\x82"sv,
    "a = b + c * d - e;"sv,
    "    return value_of(thing);"sv,
    "if (count > limit) { count = limit; }"sv,
    // Marks that meet: quotes inside comments, comment markers and the other
    // quote inside literals, escaped quotes and runs of backslashes, a
    // Shift_JIS lead byte before a backslash and a quote, markers that
    // overlap; with runs of plain bytes, repeated, they land on both sides
    // of the skip's 64-byte windows.
    "/* it's \"so\" */"sv,
    "// don't \"\n"sv,
    "\"/* no */ // no\""sv,
    "'\"'"sv,
    "\"it's\""sv,
    "\"a\\\"b\""sv,
    "\"\\\\\""sv,
    "'\\''"sv,
    "\"\x95\\\""sv,
    "\x95\\\"\n"sv,
    "/*/"sv,
    "*/*"sv,
    "//*"sv,
    "!"sv,
    "abcdefghijklmnopqrstuvwxyz0123456789"sv,
    "printf(\"%d items\\n\", n); /* clear */"sv,
    "\x1a"sv,
};

using TRandom = TSplitMix;

std::string RandomText(TRandom& random) {
    std::string text;
    const std::size_t pieces = 1 + random.Below(120);
    for (std::size_t i = 0; i < pieces; ++i) {
        // Now and then a piece again and again: long lines of one thing.
        const std::size_t times = random.Below(8) == 0 ? 1 + random.Below(40) : 1;
        const std::string_view piece = Pieces[random.Below(Pieces.size())];
        for (std::size_t k = 0; k < times; ++k)
            text += piece;
    }
    return text;
}

TLineCounts Count(const TSyntax& syntax, std::string_view text, bool quick, std::size_t block) {
    TGenericMachine machine(syntax, &SyntaxNamed, quick);
    for (std::size_t at = 0; at < text.size(); at += block)
        machine.Feed(text.substr(at, block));
    return machine.Finish();
}

class GenericQuickPath : public testing::TestWithParam<const char*> {};

// The plain-code skip counts every text as the exact scan of every byte
// does, fed whole and in blocks.
TEST_P(GenericQuickPath, CountsAsTheExactScan) {
    const TLanguage* language = LanguageNamed(GetParam());
    ASSERT_NE(language, nullptr);
    const TSyntax& syntax = *language->Syntax;
    TRandom random(std::hash<std::string_view>{}(GetParam()));
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(random);
        const TLineCounts exact = Count(syntax, text, false, text.size() + 1);
        ASSERT_EQ(Count(syntax, text, true, text.size() + 1), exact)
            << testing::PrintToString(text);
        const std::size_t block = 1 + random.Below(100);
        ASSERT_EQ(Count(syntax, text, true, block), exact)
            << testing::PrintToString(text) << " in blocks of " << block;
    }
}

// Ordinary C++ of the kinds most code is made of: the plain-code skip
// classifies nearly all of its windows whole, and counts them as the exact
// scan does.
TEST(GenericQuickPath, ClassifiesMostWindowsOfPlainCodeWhole) {
    constexpr std::array Lines = {
        "static int total(const char* name, int count)\n"sv,
        "{\n"sv,
        "    for (int i = 0; i < count; ++i) {\n"sv,
        "        table[i] = 0; /* clear */\n"sv,
        "    }\n"sv,
        "    printf(\"%d items\\n\", count);\n"sv,
        "    offset += length * 2; // keep in step with the table below\n"sv,
        "    // \x95\x5c\x8e\xa6\x82\xb7\x82\xe9\n"sv,
        "    char c = '\\'';\n"sv,
        "\n"sv,
        "/*\n * \x8f\x89\x8a\xfa\x89\xbb\n */\n"sv,
        "    return \"it's \\\"done\\\"\";\n"sv,
        "}\n"sv,
    };
    TRandom random(7);
    std::string text;
    while (text.size() < 256 * 1024)
        text += Lines[random.Below(Lines.size())];
    const TSyntax& syntax = *LanguageNamed("c++")->Syntax;
    TGenericMachine machine(syntax, &SyntaxNamed);
    machine.Feed(text);
    EXPECT_EQ(machine.Finish(), Count(syntax, text, false, text.size()));
    EXPECT_GT(machine.SpeculatedWindows(), machine.QuickWindows() * 9 / 10);
    EXPECT_GT(machine.QuickWindows(), static_cast<int64_t>(text.size() / 64 * 9 / 10));
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, GenericQuickPath,
                         testing::Values("c++", "java", "javascript", "rust", "csharp", "go",
                                         "python", "sh", "ruby", "perl", "php", "lua", "haskell",
                                         "sql", "html", "vue", "markdown", "swift", "kotlin",
                                         "powershell", "visual-basic", "fortran-fixed", "ocaml",
                                         // Shapes the whole-window classifier takes.
                                         "css", "awk", "llvm-ir", "verilog", "json5", "fortran",
                                         "prolog", "mermaid"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string_view(info.param))
                                 name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
                             return name;
                         });

} // namespace
