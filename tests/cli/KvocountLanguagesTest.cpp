/*
 * Runs the program in a temporary directory and checks which languages it lists and which it gives
 * to files. The first test takes the names from the text list, holds them against the Languages()
 * table linked into the test, then uses them as the key to the JSON list, entry by entry. The
 * second lays out a small tree and compares whole CSV outputs, so a missing, extra or misplaced
 * row fails as much as a wrong count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lang/Languages.h"
#include "tests/cli/JsonValue.h"
#include "tests/cli/KvocountRun.h"
#include "tests/common/TempDir.h"

namespace {

// A blank line adds an empty string, so the result has one entry per line and a heading or stray
// line upsets the count compared with Languages().
std::vector<std::string> FirstFields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        fields.push_back(first);
    }
    return fields;
}

// Each line of --languages begins with a name --lang takes; the JSON form
// lists the same languages in the same order, with their lists.
TEST(KvocountLanguages, ListEveryLanguageByItsLangName) {
    TTempDir dir;
    dir.Write("my.ini", "[FILTER]\nfilter35=dat\n");
    const TRun text = RunKvocount(dir.Path(), {"--languages", "--settings=my.ini"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> names = FirstFields(text.out);
    EXPECT_EQ(names.size(), Languages().size());
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names)
        EXPECT_NE(LanguageNamed(name), nullptr) << name;
    // Without the settings file, --lang alone decides here; the names with "+" and "-" must pass
    // through the option and come back unchanged in the row.
    for (const char* name : {"python", "c++", "objective-c++", "gnu-asm"}) {
        dir.Write("x.dat", "x\n");
        const TRun forced =
            RunKvocount(dir.Path(), {"--format=csv", std::string("--lang=") + name, "x.dat"});
        EXPECT_EQ(forced.status, 0) << name;
        EXPECT_EQ(forced.out, "path,language,executable,comment,other,total\nx.dat," +
                                  std::string(name) + ",1,0,0,1\n");
    }

    const TRun json =
        RunKvocount(dir.Path(), {"--languages", "--format=json", "--settings=my.ini"});
    EXPECT_EQ(json.status, 0);
    const std::optional<TJson> list = ParseJson(json.out);
    ASSERT_TRUE(list.has_value());
    // Fatal on a mismatch, since the loop indexes the JSON items by the positions of the text
    // names.
    ASSERT_EQ(list->items.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TJson& l = list->items[i];
        EXPECT_EQ(l["name"].text, names[i]);
        EXPECT_EQ(l["display"].kind, TJson::Kind::String) << names[i];
        for (const char* key : {"extensions", "filenames", "line_comments", "block_comments"})
            EXPECT_EQ(l[key].kind, TJson::Kind::Array) << names[i] << " " << key;
        for (const TJson& pair : l["block_comments"].items)
            EXPECT_EQ(pair.items.size(), 2u) << names[i];
    }
    // The four take their extensions from the file-type categories.
    const TJson& cpp = list->items[2];
    // The entry was picked by position; a reordered table stops here instead of failing on another
    // language's extensions.
    ASSERT_EQ(cpp["name"].text, "cpp");
    // The extension from my.ini comes after the others, hence the last item.
    EXPECT_EQ(cpp["extensions"].items.back().text, ".dat");
    const TJson& rust = *std::find_if(list->items.begin(), list->items.end(),
                                      [](const TJson& l) { return l["name"].text == "rust"; });
    EXPECT_EQ(rust["extensions"].items[0].text, ".rs");
    EXPECT_EQ(rust["line_comments"].items[0].text, "//");
    EXPECT_EQ(rust["block_comments"].items[0].items[0].text, "/*");

    const TRun csv = RunKvocount(dir.Path(), {"--languages", "--format=csv"});
    EXPECT_EQ(csv.status, 2);
}

// Languages come from exact file names, extensions and "#!" lines; a file
// they say nothing of is no language, and listed only with --all.
TEST(KvocountLanguages, DetectionInATree) {
    TTempDir dir;
    std::filesystem::create_directories(dir / "t/bin");
    dir.Write("t/Makefile", "# c\nall:\n");
    // The interpreter is reached through env and carries a version, yet means python; the "#!"
    // line and the docstring are the 2 comment lines of its row, the assignment the 1 executable.
    dir.Write("t/bin/tool", "#!/usr/bin/env python3.11\n\"\"\"Doc.\"\"\"\nx = 1\n");
    dir.Write("t/bin/plain", "no first line to go by\n");
    dir.Write("t/run.bat", "@rem c\necho\n");
    // The last suffix is .in, but the row expected below is cpp.
    dir.Write("t/config.h.in", "/* c */\n#define X\n");
    dir.Write("t/lib.rs", "// c\nfn f() {}\n");
    const std::string header = "path,language,executable,comment,other,total\n";
    const TRun run = RunKvocount(dir.Path(), {"--format=csv", "t"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Rows follow the byte order of the paths, so the capital M sorts before "bin".
    EXPECT_EQ(run.out, header + "t/Makefile,makefile,1,1,0,2\n"
                                "t/bin/tool,python,1,2,0,3\n"
                                "t/config.h.in,cpp,1,1,0,2\n"
                                "t/lib.rs,rust,1,1,0,2\n"
                                "t/run.bat,batch,1,1,0,2\n");
    const TRun all = RunKvocount(dir.Path(), {"--format=csv", "--all", "t/bin"});
    EXPECT_EQ(all.out, header + "t/bin/plain,,0,0,0,0\nt/bin/tool,python,1,2,0,3\n");
    const TRun summary = RunKvocount(dir.Path(), {"--summary", "t"});
    // The newline before and the space after tie each match to a whole word at the start of a
    // line.
    for (const char* name : {"makefile", "python", "cpp", "rust", "batch"})
        EXPECT_NE(summary.out.find(std::string("\n") + name + " "), std::string::npos) << name;
}

} // namespace
