/*
 * Checks the command line program's parsing, its output formats and its grouping by directory,
 * without running the program itself. A small set of counted rows goes through the formats picked
 * by --format, and the text collected from their writers is compared with a table of exact
 * expected output. Quoting of single CSV and JSON strings is tested on its own, and a large
 * comparison is read back to prove that rows keep their order. The parser's error messages are
 * compared word for word, so rewording one means changing its case here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/LanguageCode.h"
#include "cli/CommandLine.h"
#include "cli/CsvChanges.h"
#include "cli/CsvReport.h"
#include "cli/GroupTotals.h"
#include "cli/JsonChanges.h"
#include "cli/JsonReport.h"
#include "cli/OutputFormat.h"
#include "tests/cli/JsonValue.h"

namespace {

// The counts are executable, comment and other lines, so the totals are 3, 4 and 0, together 7.
// The second name needs quoting in CSV and JSON, and the third has a line break, an error and no
// language set.
std::vector<TCountedRow> SomeRows() {
    std::vector<TCountedRow> rows(3);
    rows[0].Name = "a.c";
    rows[0].Code = lcCpp;
    rows[0].Counts = {2, 1, 0};
    rows[1].Name = "b,\"q\".pas";
    rows[1].Code = lcPascal;
    rows[1].Counts = {1, 0, 3};
    rows[2].Name = "n\nx.txt";
    rows[2].Error = "Permission denied";
    return rows;
}

// What one format must write for SomeRows: the file table, and the summary by language.
struct TFormatCase {
    const char* Name;
    const char* Files;
    const char* Summary;
};

// The line break in the third name comes out differently in each: the report and JSON write a
// backslash and n, CSV keeps the raw break inside quotes. The missing language is a bracketed
// label in the report, null in JSON and an empty field in CSV.
const TFormatCase FormatCases[] = {
    {"report",
     "Kelvano for Windows Ver 1.07\n\n"
     "番号 ファイル名    合計    実行    ｺﾒﾝﾄ    その他\n"
     "---- ------------  ------- ------- ------- -------\n"
     "   1 a.c                  3       2       1       0\n"
     "   2 b,\"q\".pas            4       1       0       3\n"
     "   3 n\\nx.txt             0       0       0       0\n"
     "---- ------------  ------- ------- ------- -------\n"
     "                         7       3       1       3\n",
     "\n言語          ﾌｧｲﾙ    合計    実行    ｺﾒﾝﾄ  その他\n"
     "---------- ------- ------- ------- ------- -------\n"
     "cpp              1       3       2       1       0\n"
     "pascal           1       4       1       0       3\n"
     "[言語不明]       1       0       0       0       0\n"
     "---------- ------- ------- ------- ------- -------\n"
     "                 3       7       3       1       3\n"},
    {"json",
     "{\"files\":[{\"path\":\"a.c\",\"language\":\"cpp\",\"executable\":2,\"comment\":1,"
     "\"other\":0,\"total\":3},{\"path\":\"b,\\\"q\\\".pas\",\"language\":\"pascal\","
     "\"executable\":1,\"comment\":0,\"other\":3,\"total\":4},{\"path\":\"n\\nx.txt\","
     "\"language\":null,\"executable\":0,\"comment\":0,\"other\":0,\"total\":0,"
     "\"error\":\"Permission denied\"}],\"total\":{\"files\":3,\"executable\":3,"
     "\"comment\":1,\"other\":3,\"total\":7}}\n",
     "{\"languages\":[{\"language\":\"cpp\",\"files\":1,\"executable\":2,\"comment\":1,"
     "\"other\":0,\"total\":3},{\"language\":\"pascal\",\"files\":1,\"executable\":1,"
     "\"comment\":0,\"other\":3,\"total\":4},{\"language\":null,\"files\":1,"
     "\"executable\":0,\"comment\":0,\"other\":0,\"total\":0}],\"total\":{\"files\":3,"
     "\"executable\":3,\"comment\":1,\"other\":3,\"total\":7}}\n"},
    {"csv",
     "path,language,executable,comment,other,total\n"
     "a.c,cpp,2,1,0,3\n"
     "\"b,\"\"q\"\".pas\",pascal,1,0,3,4\n"
     "\"n\nx.txt\",,0,0,0,0\n",
     "language,files,executable,comment,other,total\n"
     "cpp,1,2,1,0,3\n"
     "pascal,1,1,0,3,4\n"
     ",1,0,0,0,0\n"},
};

// Each format is chosen by its name, written as the table says, named in the
// usage line and in the help.
TEST(OutputFormats, EachIsParsedWrittenAndDescribed) {
    const std::vector<TCountedRow> rows = SomeRows();
    for (const TFormatCase& c : FormatCases) {
        const TParsedCommandLine parsed =
            ParseCommandLine({std::string("--format=") + c.Name, "p"});
        ASSERT_TRUE(parsed.CommandLine) << c.Name;
        const TOutputFormat& format = *parsed.CommandLine->Format;
        EXPECT_EQ(format.Name, c.Name);
        std::string files, summary;
        // The writer may hand over its text in several pieces, so they are appended and only the
        // whole is compared.
        format.FileRows({rows, {}}, [&](std::string_view text) { files += text; });
        format.SummaryRows({rows, {LanguageTotals(rows)}},
                           [&](std::string_view text) { summary += text; });
        EXPECT_EQ(files, c.Files) << c.Name;
        // The report's summary comes after the file table in the same output, while the other
        // formats write the summary alone.
        if (format.Name == "report") {
            EXPECT_EQ(summary, std::string(c.Files) + c.Summary);
        } else {
            EXPECT_EQ(summary, c.Summary) << c.Name;
        }
        EXPECT_NE(HelpText.find("    " + std::string(c.Name) + " "), std::string::npos);
    }
    // Workbooks are read back in a test of their own.
    for (const TOutputFormat& format : OutputFormats()) {
        // Guards against a new format without expected text: unless it is marked as a workbook, it
        // must have a row in FormatCases.
        const bool inTable =
            std::any_of(std::begin(FormatCases), std::end(FormatCases),
                        [&](const TFormatCase& c) { return format.Name == c.Name; });
        EXPECT_TRUE(inTable || format.Workbook) << format.Name;
    }
    EXPECT_NE(UsageLine.find("[--format=report|json|csv|xlsx]"), std::string::npos);
    EXPECT_EQ(ParseCommandLine({"p"}).CommandLine->Format->Name, "report");
    // Names are matched whole and with regard to case, so an empty name, capitals or a trailing
    // comma are refused.
    for (const char* wrong : {"--format=", "--format=JSON", "--format=xml", "--format=report,"})
        EXPECT_EQ(ParseCommandLine({wrong, "p"}).Error, std::string("unknown format in ") + wrong);
}

TEST(OutputFormats, CsvFieldsQuoteOnlyWhatNeedsIt) {
    // A comma, a quote, a carriage return or a line feed calls for quotes, and an inner quote is
    // doubled. Spaces, slashes, backslashes and bytes above 0x7F do not.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain path/x.c", "plain path/x.c"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"cr\rlf\n", "\"cr\rlf\n\""},
        {"\x95\x5C", "\x95\x5C"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CsvField(in), out) << in;
}

TEST(OutputFormats, JsonStringsAreValidForAnyBytes) {
    // The byte 0x95 cannot start a UTF-8 character, so it becomes U+FFFD (EF BF BD), and the
    // backslash after it is escaped as usual. The last case gives its length, because a plain
    // literal would end at the zero byte.
    const std::pair<std::string, const char*> cases[] = {
        {"", "\"\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\t\r\n\x01\x1f", "\"\\t\\r\\n\\u0001\\u001f\""},
        {"日本", "\"日本\""},
        {"\x95\x5C", "\"\xEF\xBF\xBD\\\\\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(JsonString(in), out) << in;
}

// One command line and the exact message it must produce.
struct TParseCase {
    std::vector<std::string> Args;
    const char* Error; // empty when the line is accepted
};

// A large tree's rows are written a stretch at a time on several threads:
// every row comes out once, in order, wherever the stretches end.
TEST(OutputFormats, EveryRowOfALargeComparisonInOrder) {
    // A single row, a middling number and one large enough to be split up. Being odd, the counts
    // also do not divide evenly into an even number of stretches.
    for (std::size_t count : {1u, 4095u, 20001u}) {
        std::vector<TDiffRow> rows(count);
        for (std::size_t i = 0; i < count; ++i) {
            rows[i].Path = rows[i].OldPath = "f" + std::to_string(i) + ".c";
            rows[i].Code = rows[i].OldCode = lcCpp;
            // Each row carries its own index as a count, so a row that is swapped, lost or
            // repeated shows up in the number as well as in the name.
            rows[i].Counts.Added.Executable = static_cast<int64_t>(i);
        }
        const TDiffTables tables{"a", "b", rows, {}};
        const std::optional<TJson> json = ParseJson(JsonChanges(tables));
        ASSERT_TRUE(json) << count;
        const std::vector<TJson>& files = (*json)["files"].items;
        ASSERT_EQ(files.size(), count);
        const std::string csv = CsvChanges(tables);
        // One line more than there are rows, for the header. The names hold no line breaks, so
        // each line feed ends a row.
        ASSERT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), count + 1);
        std::size_t line = csv.find('\n') + 1;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i) + ".c";
            ASSERT_EQ(files[i]["path"].text, name);
            ASSERT_EQ(files[i]["added"]["executable"].number, static_cast<int64_t>(i));
            // Only the start of the line is compared, up to the first count; for row 2 that is
            // "f2.c,f2.c,unchanged,cpp,cpp,2".
            const std::string row = name + ',' + name + ",unchanged,cpp,cpp," + std::to_string(i);
            ASSERT_EQ(csv.compare(line, row.size(), row), 0) << csv.substr(line, row.size());
            line = csv.find('\n', line) + 1;
        }
    }
}

TEST(CommandLine, AcceptsWhatTheHelpSaysAndNamesEachFault) {
    // After "--" a word is a path even if it looks like an option, so {"--", "--brace"} is
    // accepted while "--brace" alone lacks a path. The jobs cases lie just outside 1 to 1024. A
    // value given as a separate word is refused with a hint and not taken for a path.
    const TParseCase cases[] = {
        {{"--brace", "--label", "--data-area", "--dialect=H8", "p"}, ""},
        {{"--", "--brace"}, ""},
        {{"--lang=no-such-language", "p"}, "unknown language in --lang=no-such-language"},
        {{"--dialect=3", "p"}, "unknown dialect in --dialect=3"},
        {{"--sort=size", "p"}, "unknown sort key in --sort=size"},
        {{"--jobs=0", "p"}, "--jobs needs a number from 1 to 1024, not --jobs=0"},
        {{"--jobs=1025", "p"}, "--jobs needs a number from 1 to 1024, not --jobs=1025"},
        {{"--exclude=", "p"}, "empty pattern in --exclude="},
        {{"--settings=", "p"}, "no file in --settings="},
        {{"-x", "p"}, "unknown option -x"},
        {{"-h"}, "unknown option -h (help is --help)"},
        {{"--format", "csv", "p"},
         "--format takes its value after \"=\": --format=report|json|csv|xlsx"},
        {{"--sort", "total", "p"},
         "--sort takes its value after \"=\": --sort=path|total|executable|comment|other"},
        {{"--jobs", "2", "p"}, "--jobs takes its value after \"=\": --jobs=N"},
        {{"--exclude", "*.h", "p"}, "--exclude takes its value after \"=\": --exclude=GLOB"},
        {{"--brace"}, "no PATH given"},
    };
    for (const TParseCase& c : cases) {
        const TParsedCommandLine parsed = ParseCommandLine(c.Args);
        EXPECT_EQ(parsed.Error, c.Error) << c.Args[0];
        // A command line is returned exactly when there is no error, never both and never neither.
        EXPECT_EQ(parsed.CommandLine.has_value(), *c.Error == '\0') << c.Args[0];
    }
    // The same word appears on both sides of "--": the first sets the option, the second becomes
    // the only path.
    const TCommandLine cl =
        *ParseCommandLine({"--brace", "--dialect=80x86", "--", "--brace"}).CommandLine;
    EXPECT_TRUE(cl.Options.Brace);
    EXPECT_EQ(cl.Options.Directives.front(), "db");
    EXPECT_EQ(cl.Paths, std::vector<std::string>{"--brace"});
}

TEST(GroupTotals, DirectoriesAtADepth) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"a.c", 1, "."},
        {"/a.c", 1, "/"},
        {"/x/a.c", 1, "/x"},
        {"src/lib/a.c", 1, "src"},
        {"src/lib/a.c", 2, "src/lib"},
        {"src/lib/a.c", 9, "src/lib"},
        {"a/b/c/d.c", 2, "a/b"},
    };
    for (const auto& [path, depth, directory] : cases)
        EXPECT_EQ(DirectoryOf(path, depth), directory) << path << " " << depth;
}

} // namespace
