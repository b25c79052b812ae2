/*
 * Sorts single lines of assembly source into comment, executable, other or none under different
 * options, and checks the directive names behind that choice. The first test gives each row a
 * classifier built from its own options; the second reads the tables directly. In these rows a
 * line is Other only with dataArea set and a directive of the chosen dialect first on it, after
 * any label.
 */
#include "count/engine/AsmClassifier.h"

#include <gtest/gtest.h>

#include <string>

#include "count/engine/DirectiveTable.h"

namespace {

struct TAsmCase {
    std::string line;
    // When set, the text from column 1 up to a blank is passed over before the line is judged, so
    // START alone is None instead of Executable. A star in column 1 is still a comment.
    bool label;
    bool dataArea;
    int dialect;
    LineClass expected;
};

TEST(AsmClassifier, WorkedLines) {
    // Directives match as case-sensitive prefixes: dsomething is Other because it begins with ds,
    // while Dc.b matches neither dc nor DC and is Executable.
    const TAsmCase cases[] = {
        {"* a comment in column 1", false, false, 0, LineClass::Comment},
        {"* a comment in column 1", true, true, 0, LineClass::Comment},
        {"   ; a comment after blanks", false, false, 0, LineClass::Comment},
        {"\t; a comment after a tab", true, true, 0, LineClass::Comment},
        {"\tmove.l d0,d1", false, false, 0, LineClass::Executable},
        {"\tmove.l d0,d1", true, true, 0, LineClass::Executable},
        {"\tdc.w 1", false, true, 0, LineClass::Other},
        {"\tdc.w 1", false, false, 0, LineClass::Executable},
        {"\tDC.B 1", true, true, 0, LineClass::Other},
        {"\tDc.b 1", false, true, 0, LineClass::Executable},
        {"\tdcb.b 4,0", false, true, 0, LineClass::Other},
        {"\tdsomething", false, true, 0, LineClass::Other},
        {"TABLE dc.w 1", false, true, 0, LineClass::Executable},
        {"TABLE dc.w 1", true, true, 0, LineClass::Other},
        {"TABLE\tdc.w 1", true, true, 0, LineClass::Other},
        {"LOOP ; comment", false, false, 0, LineClass::Executable},
        {"LOOP ; comment", true, false, 0, LineClass::Comment},
        {"START", false, false, 0, LineClass::Executable},
        {"START", true, false, 0, LineClass::None},
        {"START   \t", true, true, 0, LineClass::None},
        {"", false, false, 0, LineClass::None},
        {"  \t ", true, true, 0, LineClass::None},
        {"buf db 10 dup(0)", true, true, 1, LineClass::Other},
        {"\tdw 1", false, true, 0, LineClass::Executable},
        {"\t.data.w 1", false, true, 2, LineClass::Other},
        {"\t.section", false, true, 2, LineClass::Executable},
        {"\tdc.w 1", false, true, 7, LineClass::Executable},
        // A label may hold a Shift_JIS name; only blanks end it.
        {"\x95\x5C\x8E\xA6 dc.b 1", true, true, 0, LineClass::Other},
    };
    for (const TAsmCase& c : cases) {
        TAsmClassifier classifier(MakeCountOptions(false, c.label, c.dataArea, c.dialect));
        EXPECT_EQ(classifier.Classify(c.line), c.expected)
            << c.line << " label " << c.label << " data " << c.dataArea;
    }
}

TEST(DirectiveTable, DialectsInTableOrder) {
    auto names = [](int dialect) {
        std::string joined;
        for (std::string_view d : DirectiveTable(dialect))
            joined += std::string(d) + " ";
        return joined;
    };
    EXPECT_EQ(names(0), "dc ds dcb DC DS DCB ");
    EXPECT_EQ(names(1), "db dw dd dq dt DB DW DD DQ DT ");
    EXPECT_EQ(names(2), ".data .sdata .DATA .SDATA ");
    // Numbers on both sides of the known dialects give an empty table, so no directive can match.
    EXPECT_EQ(names(3), "");
    EXPECT_EQ(names(-1), "");
}

} // namespace
