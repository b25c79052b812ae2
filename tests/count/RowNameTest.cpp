#include "count/RowName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(RowName, ALongNameKeepsItsExtensionInView) {
    struct Case {
        std::string_view name;
        int cells;
        std::string shown;
    };
    const Case cases[] = {
        {"MAIN    .C  ", 12, "MAIN    .C  "},
        {"MAIN    .C  ", 20, "MAIN    .C  "},
        {"MAIN    .C  ", 10, "MAIN    .C"},
        {"another_extremely_long_name.ASM", 16, "another_ex….ASM"},
        {"x.tar   .gz ", 9, "x.tar .gz"},
        // A full-width character that does not fit leaves a blank.
        {"日本語の長いファイル名.pas", 14, "日本語の….pas"},
        {"日本語の長いファイル名.pas", 15, "日本語の… .pas"},
        {"README  .   ", 5, "RE…."},
        // An extension too long to keep: the whole name is cut.
        {"abc.markdown", 8, "abc.ma…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitRowName(c.name, c.cells), c.shown) << c.name << " in " << c.cells;
}

} // namespace
