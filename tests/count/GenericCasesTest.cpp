/*
 * Runs one table of short texts through two routes and expects the same line counts from both. The
 * parameterized test hands each whole text to CountText; the plain test below it feeds the text to
 * a TGenericMachine in small blocks and then calls Finish. A row added to the table is therefore
 * checked by both routes without further code.
 */
#include <gtest/gtest.h>

#include <string>

#include "count/LineCount.h"
#include "count/engine/GenericMachine.h"
#include "lang/LanguageDetect.h"
#include "lang/Languages.h"

namespace {

using namespace std::string_literals;

// A text in a language of the table and the executable and comment lines it
// holds (the generic classifier counts no line as other).
struct TCase {
    // Identifies the row in failure messages; the number in the generated test name is only its
    // position and shifts when a row is inserted above it.
    const char* What;
    // Must be a name that LanguageNamed knows, since the block test uses the result directly to
    // reach the syntax.
    const char* Language;
    // A std::string rather than a pointer, so that a text can hold NUL bytes. Such a row needs the
    // s suffix: "\0\n"s has two bytes, while the same literal without it would end at the NUL and
    // give an empty text.
    std::string Text;
    int64_t Executable, Comment;
};

const TCase Cases[] = {
    // Markers inside literals are text of the code.
    {"a block open in a string", "c++", "s = \"/*\";\nx;\n", 2, 0},
    {"a line comment in a string", "c++", "s = \"// no\"; // yes\n// only\n", 1, 1},
    {"an escaped quote before a marker", "c++", "s = \"\\\"/*\";\nx;\n", 2, 0},
    {"a quote in a character literal", "c++", "c = '\"'; /* c\n*/\n", 1, 1},
    {"a raw string with its own delimiter", "c++", "R\"x(\n)\" /*\n)x\";\ny;\n", 4, 0},
    {"a block comment holds a line marker", "c++", "/* http://x\n still */\nx;\n", 1, 2},
    {"a line comment goes on after a backslash", "c++", "// a \\\n b\nx;\n", 1, 2},
    {"a string goes on after a backslash", "c++", "s = \"a\\\n// b\";\nx;\n", 3, 0},
    {"an unterminated block comment", "c++", "x;\n/* open\n\nstill\n", 1, 2},
    {"code after a block on its line", "c++", "/* a */ x;\n/* b */\n", 1, 1},
    {"blank lines in a block comment", "c++", "/*\n\n   \n*/\n", 0, 2},
    {"a last line without a line feed", "c++", "x;\n// c", 1, 1},
    {"carriage returns are blanks", "c++", "x;\r\n\r\n// c\r\n", 1, 1},
    {"Ctrl-Z ends the text", "c++", "x;\n\x1a// c\n"s, 1, 0},
    {"NUL bytes are code", "c++", "\0\n"s, 1, 0},
    // Rust: nesting, raw strings, lifetimes, doc comments.
    {"nested block comments", "rust", "/* a /* b */ c */\nx\n/* /* */\n*/\n", 1, 3},
    {"a raw string with hashes", "rust", "r##\"a\"# /*\"##;\nx\n", 2, 0},
    {"a lifetime is no character", "rust", "fn f<'a>(x: &'a str) {} // c\n/* d */\n", 1, 1},
    {"a character literal", "rust", "let c = '\"'; // \"\n", 1, 0},
    {"a byte raw string", "rust", "br\"/*\";\nx\n", 2, 0},
    {"doc comments are comments", "rust", "/// a\n//! b\n/** c */\nfn f() {}\n", 1, 3},
    {"an empty block comment after a doc form", "javascript", "/**/ x;\n/**/\n", 1, 1},
    {"a plain comment nested in a doc comment", "rust", "/** a /* b */ c */\nx\n", 1, 1},
    // Python: triple quotes and documentation strings.
    {"a docstring alone", "python", "\"\"\"doc\n\nmore\n\"\"\"\nx = 1\n", 1, 3},
    {"a raw docstring", "python", "def f():\n    r'''a\\b'''\n", 1, 1},
    {"a triple-quoted value is code", "python", "x = \"\"\"\n# not\n\"\"\"\n", 3, 0},
    {"a docstring with code after it", "python", "\"\"\"a\nb\"\"\".strip()\n", 2, 0},
    {"a hash in a string", "python", "s = '#'\n# c\n", 1, 1},
    {"an unterminated docstring", "python", "x\n'''open\nstill\n", 1, 2},
    // Shells: here-documents, "#" only at a word's start.
    {"a here-document is code", "sh", "cat <<EOF\n# text\nEOF\n# c\n", 3, 1},
    {"a here-document with stripped tabs", "bash", "cat <<-'X'\n\t# t\n\tX\n# c\n", 3, 1},
    {"a shift is no here-document", "bash", "echo $((1 << 2))\n# c\n", 1, 1},
    {"a here-string is no here-document", "sh",
     "\n<<<T/*\n\xe3\x81\x82\n#|r#\"{-|#'a=pod<!--'\n@rem ", 3, 1},
    {"an escaped line feed ends no character literal", "rust", "x = '\\\n// c\n", 1, 1},
    {"hash inside a word", "sh", "echo a#b ${#x} $#\n", 1, 0},
    {"a quote spans lines", "sh", "echo 'a\n# b'\n", 2, 0},
    // ML, Haskell, Lua.
    {"nested ML comments", "ocaml", "(* a (* b *) c *)\nlet x = 'a'\n", 1, 1},
    {"a type variable is no character", "ocaml", "type 'a t = 'a list (* c *)\n(* d *)\n", 1, 1},
    {"nested Haskell comments", "haskell", "{- a {- b -} c -}\nf x' = x' -- c\n", 1, 1},
    {"Lua long comments", "lua", "--[==[\n]]\n]==]\nx = [[--]]\n", 1, 3},
    {"a Lua long string", "lua", "s = [=[\n-- no\n]=]\n-- yes\n", 3, 1},
    // SQL and Ada: doubled quotes.
    {"a doubled quote in SQL", "sql", "select 'it''s -- no';\n-- yes\n", 1, 1},
    {"an Ada attribute is no character", "ada", "X'First; -- c\nC := '-';\n", 2, 0},
    // Lisp, markup.
    {"Lisp block comments nest", "lisp", "#| a #| b |# c |#\n(x) ; c\n", 1, 1},
    {"a markup comment", "xml", "<a/>\n<!-- c\n-->\n", 1, 2},
    // Column and line-start forms.
    {"fixed-form Fortran comments", "fortran-fixed", "C comment\n      X = 1\n* also\n", 1, 2},
    {"a COBOL indicator", "cobol", "000100* comment\n       MOVE A TO B.\n", 1, 1},
    {"batch REM only as a word", "batch", "rem a\nREMOVE x\n:: b\n@rem c\n", 1, 3},
    {"Perl POD", "perl", "=head1 NAME\n\ntext\n=cut\nprint $#a; # c\n", 1, 3},
    {"Ruby block comments", "ruby", "=begin\nx\n=end\ny = <<~E\n  # t\n  E\n", 3, 3},
    // Other literal rules.
    {"a C# raw string", "csharp", "var s = \"\"\"\n// no\n\"\"\";\n// yes\n", 3, 1},
    {"a C# verbatim string", "csharp", "var s = @\"a\"\"\n/*\";\nx;\n", 3, 0},
    {"a Swift extended string", "swift", "#\"a\"b\"#; // c\n", 1, 0},
    {"a Go raw string", "go", "s := `\n// no\n`\n// yes\n", 3, 1},
    {"a template literal spans lines", "javascript", "s = `\n// no\n`;\n// yes\n", 3, 1},
    {"a PowerShell backtick escape", "powershell", "\"a`\"#\"\n# c\n<# d #>\n", 1, 2},
    {"a PHP here-document", "php", "$a = <<<EOT\n# no\nEOT;\n# yes\n", 3, 1},
    // Shift_JIS and UTF-8 text.
    {"a Shift_JIS backslash byte closes no string", "c++", "s = \"\x83\x5c\"; // c\n// d\n"s, 1, 1},
    {"a UTF-8 string", "c++", "s = \"\xe3\x81\x82\\\"\"; // c\n// d\n", 1, 1},
    {"a Shift_JIS comment", "python", "# \x82\xa0\x5c\nx\n", 1, 1},
    {"a Shift_JIS bracket closes no long string", "lua", "s = [[\x81\x5d]]\n-- c\n", 1, 1},
    // Prose and embedded parts.
    {"Markdown prose and a fence", "markdown", "# T\n\n```js\nx; // c\n// d\n```\n", 1, 4},
    {"an unknown fence is code", "markdown", "text\n~~~\nanything\n~~~\n", 1, 3},
    {"an HTML script", "html", "<p>\n<script>\n// c\nx;\n</script>\n<!-- d -->\n", 4, 2},
    {"an end tag inside a script string", "html", "<script>s = \"</script>\n// no\n", 2, 0},
    {"an HTML style", "html", "<style>\n/* c */\np {}\n</style>\n", 3, 1},
    {"a Vue script in TypeScript", "vue", "<script lang=\"ts\">\n// c\nlet x = 1\n</script>\n", 3,
     1},
    {"plain text", "text", "a\n\nb\n", 0, 2},
};

// GoogleTest finds this overload through the namespace of TCase and prints the row's description
// in place of the raw bytes of the struct.
void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.What;
}

} // namespace

// Stands outside the unnamed namespace, which is closed and reopened around it, because the lookup
// by argument searches the namespace of TLineCounts. The order of the numbers matches the braces
// in the expectations.
void PrintTo(const TLineCounts& c, std::ostream* out) {
    *out << "{" << c.Executable << ", " << c.Comment << ", " << c.Other << "}";
}

namespace {

class GenericCase : public testing::TestWithParam<TCase> {};

// Runs once for each row, so a failing row leaves the others to run and report.
TEST_P(GenericCase, Counts) {
    const TCase& c = GetParam();
    const TLanguage* language = LanguageNamed(c.Language);
    // Ends this row before language is dereferenced below.
    ASSERT_NE(language, nullptr) << c.Language;
    EXPECT_EQ(CountText(c.Text, language->Code, {}), (TLineCounts{c.Executable, c.Comment, 0}))
        << c.What;
}

// The prefix makes this suite Table/GenericCase, so the plain test below, in the suite
// GenericCase, runs once and loops over the rows itself.
INSTANTIATE_TEST_SUITE_P(Table, GenericCase, testing::ValuesIn(Cases));

// Fed in blocks of every size, a text counts as it does whole.
TEST(GenericCase, BlocksOfAnySizeCountAlike) {
    for (const TCase& c : Cases) {
        const TSyntax& syntax = *LanguageNamed(c.Language)->Syntax;
        // At size 1 every marker of two or more bytes is split, so the machine has to carry a
        // partial match from one Feed to the next. The nine bytes of </script> never fit in one
        // block at any of these sizes.
        for (std::size_t size = 1; size <= 7; ++size) {
            // A new machine for each size, so that no state of the previous run enters the count.
            TGenericMachine machine(syntax, &SyntaxNamed);
            // The last block may be shorter, since substr stops at the end of the text. The seven
            // bytes "x;\n// c" in blocks of 4 arrive as "x;\n/" and "/ c", which cuts the comment
            // marker in two.
            for (std::size_t at = 0; at < c.Text.size(); at += size)
                machine.Feed(std::string_view(c.Text).substr(at, size));
            EXPECT_EQ(machine.Finish(), (TLineCounts{c.Executable, c.Comment, 0}))
                << c.What << " in blocks of " << size;
        }
    }
}

} // namespace
