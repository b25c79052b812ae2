/*
 * Counts the same set of awkward sources in two ways and expects equal numbers: through the
 * kvocount program with JSON output, and through a direct call of CountFile. Sources supplies the
 * names and bytes, which are written below src/ in a temporary directory. The comparison runs once
 * with the counting options off and once with them on, and both sides must get the same settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "count/LineCount.h"
#include "count/engine/CountOptions.h"
#include "select/FileCategory.h"
#include "tests/cli/JsonValue.h"
#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

namespace {

// Texts that test the reading: line ends of every kind, Ctrl-Z, no last line
// feed, Shift_JIS, blocks larger than any read buffer with comments across
// their boundaries.
std::vector<std::pair<std::string, std::string>> Sources() {
    // In sjis.bas the second byte of a character is 0x5C, the ASCII backslash, once right before a
    // closing quote. A reader that took it for an escape would miss the end of the string.
    std::vector<std::pair<std::string, std::string>> files = {
        {"empty.c", ""},
        {"crlf.c", "int a;\r\n/* c */\r\n\r\nint b;"},
        {"cr.pas", "begin\r\r{ c }\rend.\r"},
        {"ctrlz.c", "int a;\n\x1a/* gone */\nint b;\n"},
        {"sjis.bas", "' \x95\x5C\x8E\xA6\nPRINT \"\x83\x5C\"\n"},
        {"labels.asm", "start:\n  dc.w 1\n; note\n  mov a,b\n"},
    };
    std::string big;
    while (big.size() < 700 * 1024)
        big += "/* a comment\n   across lines */ int x;\n{\n}\n// tail\n";
    files.push_back({"big.c", big});
    // The x's and their line feed fill exactly 262144 bytes, so the comment opens on the first
    // byte of the next 256 KiB block.
    files.push_back({"block.c", std::string(256 * 1024 - 1, 'x') + "\n/*\n*/"});
    std::string pas;
    while (pas.size() < 600 * 1024)
        pas += "(* one *) x := 1; { two\n three }\n";
    files.push_back({"big.pas", pas});
    return files;
}

// What the desktop program counts for each file (the count run's own
// per-file count) is what kvocount reports, with and without the options.
TEST(KvocountSameCounts, AsTheCountRunOfTheDesktopProgram) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "src");
    for (const auto& [name, text] : Sources())
        dir.Write("src/" + name, text);
    for (const bool options : {false, true}) {
        const TCountOptions countOptions = MakeCountOptions(options, options, options, 0);
        std::vector<std::string> args = {"--format=json", "--jobs=3"};
        // These three flags must match the three booleans given to MakeCountOptions, or the two
        // counts would differ for that reason alone.
        if (options) args.insert(args.end(), {"--brace", "--label", "--data-area"});
        args.push_back("src");
        const TRun run = RunKvocount(dir.Path(), args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::optional<TJson> doc = ParseJson(run.out);
        ASSERT_TRUE(doc);
        const std::vector<TJson>& rows = (*doc)["files"].items;
        // Checked before the loop, because a file left out of the output would otherwise go
        // unnoticed.
        ASSERT_EQ(rows.size(), Sources().size());
        for (const TJson& row : rows) {
            const std::string path = row["path"].text;
            std::string ext = path.substr(path.rfind('.'));
            const LanguageCode code = *LanguageCodeOf(DefaultCategories(), AllFilesCategory, ext);
            // Paths in the output are relative to the directory kvocount ran in, so they are
            // joined to it here.
            const TFileCount expected = CountFile(dir / path, code, countOptions);
            ASSERT_FALSE(expected.Error);
            EXPECT_EQ(row["executable"].number, expected.Counts.Executable) << path;
            EXPECT_EQ(row["comment"].number, expected.Counts.Comment) << path;
            EXPECT_EQ(row["other"].number, expected.Counts.Other) << path;
        }
    }
}

} // namespace
