#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/JsonValue.h"
#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"
#include "text/Utf8.h"

namespace {

// A file name and how a message (and the report) writes it.
struct TOddName {
    std::string Raw;
    std::string Escaped;
};

const std::vector<TOddName> OddNames = {
    {"a b.c", "a b.c"},
    {" lead.c", " lead.c"},
    {"say \"hi\".c", "say \"hi\".c"},
    {"it's.c", "it's.c"},
    {"a,b.c", "a,b.c"},
    {"two\nlines.c", "two\\nlines.c"},
    {"x.c\nkvocount: fake.c", "x.c\\nkvocount: fake.c"},
    {"cr\r.c", "cr\\r.c"},
    {"tab\t.c", "tab\\t.c"},
    {"\x1b[2J.c", "\\x1b[2J.c"},
    {"\xc2\x85nel.c", "\\xc2\\x85nel.c"},
    {"\x95\x5c.c", "\\x95\\.c"},
    {"caf\xe9.c", "caf\\xe9.c"},
    {"\xe8\xa1\xa8.c", "\xe8\xa1\xa8.c"},
};

// The records of a CSV text: fields in quotes may hold commas, line breaks
// and doubled quotes. Nothing for a malformed text.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n') return std::nullopt;
        }
        while (i < text.size() && text[i] != ',' && text[i] != '\n') {
            if (text[i] == '"' || text[i] == '\r') return std::nullopt; // must have been quoted
            field += text[i++];
        }
        record.push_back(std::exchange(field, {}));
        if (i < text.size() && text[i] == '\n') records.push_back(std::exchange(record, {}));
        ++i;
    }
    if (!record.empty()) return std::nullopt; // no line feed at the end
    return records;
}

// Odd names counted in a tree: every output keeps one row per file, the
// report and the messages escape them, JSON stays valid UTF-8 and CSV gives
// the names back byte for byte.
TEST(KvocountPaths, OddNamesInEveryOutput) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "p");
    for (const TOddName& name : OddNames)
        dir.Write("p/" + name.Raw, "x;\n");

    const TRun report = RunKvocount(dir.Path(), {"p"});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.err, "");
    EXPECT_EQ(std::count(report.out.begin(), report.out.end(), '\n'), OddNames.size() + 6)
        << "a row split into lines:\n"
        << report.out;
    EXPECT_TRUE(IsValidUtf8(report.out));
    for (const TOddName& name : OddNames)
        EXPECT_NE(report.out.find(" p/" + name.Escaped + "  "), std::string::npos) << name.Escaped;

    const TRun json = RunKvocount(dir.Path(), {"--format=json", "p"});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(IsValidUtf8(json.out));
    const std::optional<TJson> doc = ParseJson(json.out);
    ASSERT_TRUE(doc) << json.out;
    std::set<std::string> jsonPaths, expectedJson;
    for (const TJson& file : (*doc)["files"].items)
        jsonPaths.insert(file["path"].text);
    for (const TOddName& name : OddNames)
        expectedJson.insert(ValidUtf8("p/" + name.Raw));
    EXPECT_EQ(jsonPaths, expectedJson);

    const TRun csv = RunKvocount(dir.Path(), {"--format=csv", "p"});
    EXPECT_EQ(csv.status, 0);
    const auto records = ParseCsv(csv.out);
    ASSERT_TRUE(records) << csv.out;
    std::set<std::string> csvPaths, expectedCsv;
    for (std::size_t i = 1; i < records->size(); ++i) {
        EXPECT_EQ((*records)[i].size(), 6u);
        EXPECT_EQ((*records)[i].back(), "1");
        csvPaths.insert((*records)[i].front());
    }
    for (const TOddName& name : OddNames)
        expectedCsv.insert("p/" + name.Raw);
    EXPECT_EQ(csvPaths, expectedCsv);
}

// Odd names that cannot be read: one message line each, escaped, in the
// order given; the JSON rows say why.
TEST(KvocountPaths, OddNamesInMessages) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "f");
    std::vector<std::string> args = {"--format=json"};
    std::string expected;
    for (const TOddName& name : OddNames) {
        ASSERT_EQ(::mkfifo((dir / ("f/" + name.Raw)).c_str(), 0600), 0);
        args.push_back("f/" + name.Raw);
        expected += "kvocount: f/" + name.Escaped + ": not a regular file\n";
    }
    const TRun run = RunKvocount(dir.Path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, expected);
    EXPECT_TRUE(IsValidUtf8(run.out));
    const std::optional<TJson> doc = ParseJson(run.out);
    ASSERT_TRUE(doc) << run.out;
    ASSERT_EQ((*doc)["files"].items.size(), OddNames.size());
    for (const TJson& file : (*doc)["files"].items)
        EXPECT_EQ(file["error"].text, "not a regular file") << file["path"].text;
}

} // namespace
