#include "select/FileRow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TFileEntry Entry(std::string name, std::string ext) {
    TFileEntry entry;
    entry.Name = std::move(name);
    entry.Ext = std::move(ext);
    return entry;
}

// A list of 20 cells: a long name is cut so that every extension stays in
// view, and the extensions of all rows stay in one column.
TEST(FileRow, ALongNameLeavesEveryExtensionInView) {
    struct Case {
        const char* name;
        const char* ext;
        std::string row;
    };
    const int nameCells = NameColumnCells(46, 4, 20);
    EXPECT_EQ(nameCells, 16);
    const Case cases[] = {
        {"PROG1   ", ".ASM", "PROG1           .ASM"},
        {"another_extremely_long_module_name", ".ASM", "another_extrem….ASM"},
        {"日本語の長いファイル名", ".pas", "日本語の長いフ….pas"},
        // A full-width character that would straddle the cut leaves a blank.
        {"a日本語の長いファイル", ".pas", "a日本語の長い… .pas"},
        {"README  ", ".   ", "README          .   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileRowText(Entry(c.name, c.ext), nameCells), c.row) << c.name;
}

TEST(FileRow, TheNameColumnIsAsWideAsNeededAndNoWider) {
    struct Case {
        int widestName, widestExt, listCells, nameCells;
    };
    const Case cases[] = {
        {8, 4, 20, 8},   // 8.3 names
        {12, 4, 20, 12}, // room for the longest
        {30, 4, 20, 16}, // cut to leave the extension
        {30, 9, 20, 11}, // a long extension takes more
        {30, 16, 20, 8}, // never below the name field
        {30, 4, 6, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameColumnCells(c.widestName, c.widestExt, c.listCells), c.nameCells)
            << c.widestName << " " << c.widestExt << " " << c.listCells;
}

} // namespace
