#include "text/ControlCharacter.h"

#include <gtest/gtest.h>

#include <string>

#include "text/CellWidth.h"
#include "text/MessageText.h"

namespace {

struct TShownCase {
    std::string Text;
    std::string Placeheld; // as a list or a dialog shows it
    std::string Escaped;   // as a message or a report writes it
};

// A control character (C0, DEL, C1) is one placeholder of one cell on the
// screen and an escape in a message; everything else stays, bytes that are
// not UTF-8 too on the screen (a message writes them as escapes).
TEST(ControlCharacters, ShownAsPlaceholdersWrittenAsEscapes) {
    const TShownCase cases[] = {
        {"plain.c", "plain.c", "plain.c"},
        {"a\nb.c", "a?b.c", "a\\nb.c"},
        {"\x1b[2J.c", "?[2J.c", "\\x1b[2J.c"},
        {"tab\t\r.c", "tab??.c", "tab\\t\\r.c"},
        {"del\x7f.c", "del?.c", "del\\x7f.c"},
        {"c1\xc2\x9b"
         "1.c",
         "c1?1.c", "c1\\xc2\\x9b1.c"},
        {"表示\x07.c", "表示?.c", "表示\\x07.c"},
        {"bad\xff.c", "bad\xff.c", "bad\\xff.c"},
        {"nbsp\xc2\xa0.c", "nbsp\xc2\xa0.c", "nbsp\xc2\xa0.c"},
    };
    for (const TShownCase& c : cases) {
        EXPECT_EQ(WithControlPlaceholders(c.Text), c.Placeheld) << c.Escaped;
        EXPECT_EQ(Utf8Cells(WithControlPlaceholders(c.Text)), Utf8Cells(c.Text)) << c.Escaped;
        EXPECT_EQ(EscapedForMessage(c.Text), c.Escaped) << c.Escaped;
    }
}

} // namespace
