#pragma once

#include "count/engine/Syntax.h"

// The syntax families the language table's rows share: each says what a
// comment and a literal look like, nothing more.
namespace Syntaxes {

// The pieces most families are made of.
inline constexpr TLineComment Slashes{.Marker = "//"};
// No Place is given, so the mark also counts after code on the same line.
inline constexpr TLineComment Hash{.Marker = "#"};
// In echo a#b # note the comment starts at the second "#"; the first is inside a word and stays
// text.
inline constexpr TLineComment HashAtWord{.Marker = "#", .Place = TMarkPlace::WordStart};
// For formats where a "#" later on the line is part of a value, as in color = #fff.
inline constexpr TLineComment HashAtStart{.Marker = "#", .Place = TMarkPlace::LineStart};
inline constexpr TLineComment Semicolon{.Marker = ";"};
// Keeps a value such as a;b whole, which the plain Semicolon would cut at the mark.
inline constexpr TLineComment SemicolonAtStart{.Marker = ";", .Place = TMarkPlace::LineStart};
inline constexpr TLineComment Dashes{.Marker = "--"};
inline constexpr TLineComment Percent{.Marker = "%"};
inline constexpr TLineComment Apostrophe{.Marker = "'"};
inline constexpr TBlockComment SlashStar{.Open = "/*", .Close = "*/"};
inline constexpr TBlockComment NestedSlashStar{.Open = "/*", .Close = "*/", .Nests = true};
inline constexpr TBlockComment Markup{.Open = "<!--", .Close = "-->"};
// Nests, as the ML family needs. ObjectPascal spells out its own "(*" form because its comments do
// not.
inline constexpr TBlockComment ParenStar{.Open = "(*", .Close = "*)", .Nests = true};
// The backslash rule keeps "a\"b" one literal. Without MultiLine the literal belongs to a single
// line; DoubleLines is the form for languages whose plain quotes may span lines.
inline constexpr TStringForm Double{.Open = "\"", .Close = "\"", .Escape = TEscape::Backslash};
inline constexpr TStringForm Single{.Open = "'", .Close = "'", .Escape = TEscape::Backslash};
inline constexpr TStringForm DoubleLines{
    .Open = "\"", .Close = "\"", .Escape = TEscape::Backslash, .MultiLine = true};
inline constexpr TStringForm SingleLines{
    .Open = "'", .Close = "'", .Escape = TEscape::Backslash, .MultiLine = true};
// Here "a""b" is one literal and a backslash is an ordinary character, so "C:\" is complete at its
// second quote. With a backslash escape that quote would be skipped and the literal would run on.
inline constexpr TStringForm DoubleDoubled{.Open = "\"", .Close = "\"", .Escape = TEscape::Doubled};
inline constexpr TStringForm SingleDoubled{.Open = "'", .Close = "'", .Escape = TEscape::Doubled};
// No escape at all: in the shell '\' is a whole string.
inline constexpr TStringForm SingleRaw{.Open = "'", .Close = "'", .MultiLine = true};
// Short separates this from Single. In Rust and the ML family a quote can also start a name, as in
// 'a, with no closing quote to look for; Single there would treat the code after it as text.
inline constexpr TStringForm Character{
    .Open = "'", .Close = "'", .Escape = TEscape::Backslash, .Short = true};
// List this before Double. Otherwise """ reads as the empty string "" followed by a quote that
// opens another one.
inline constexpr TStringForm TripleDouble{
    .Open = "\"\"\"", .Close = "\"\"\"", .Escape = TEscape::Backslash, .MultiLine = true};
inline constexpr TStringForm TripleSingle{
    .Open = "'''", .Close = "'''", .Escape = TEscape::Backslash, .MultiLine = true};
// Without an escape, """a\""" ends at the last three quotes; TripleDouble would take the first of
// them as escaped.
inline constexpr TStringForm TripleDoubleRaw{
    .Open = "\"\"\"", .Close = "\"\"\"", .MultiLine = true};
inline constexpr TStringForm Backquoted{
    .Open = "`", .Close = "`", .Escape = TEscape::Backslash, .MultiLine = true};
// For languages where a backslash between backquotes is plain text, as in Go. Backquoted is for
// those where \` stays inside the literal, as in JavaScript.
inline constexpr TStringForm BackquotedRaw{.Open = "`", .Close = "`", .MultiLine = true};

// C and the languages that took its comments, strings and characters.
inline constexpr TSyntax C{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{{.Open = "R\"", .Close = ")", .MultiLine = true, .Fence = TFence::Delimiter},
                 Double,
                 Single}},
    .LineContinuation = true,
};

// As C, without raw strings or character literals.
inline constexpr TSyntax CComments{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
};

// Only C's comments: a quote means nothing.
inline constexpr TSyntax SlashComments{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
};

// Neither "//" nor a quote has a meaning here.
inline constexpr TSyntax BlockOnly{.BlockComments = {{SlashStar}}};

inline constexpr TSyntax Java{
    .LineComments = {{Slashes}},
    .BlockComments = {{{.Open = "/**", .Close = "*/", .Doc = true}, SlashStar}},
    .Strings = {{TripleDouble, Double, Character}},
};

// A raw string may open with three or more quotes and ends at as many, so Close holds one quote
// and the fence supplies the count. In the verbatim forms a backslash is plain and a quote is
// doubled: @"C:\dir\" ends at its last quote. C# accepts both $@ and @$, hence two entries.
inline constexpr TSyntax CSharp{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{{.Open = "\"\"\"", .Close = "\"", .MultiLine = true, .Fence = TFence::Quotes},
                 {.Open = "@\"", .Close = "\"", .Escape = TEscape::Doubled, .MultiLine = true},
                 {.Open = "$@\"", .Close = "\"", .Escape = TEscape::Doubled, .MultiLine = true},
                 {.Open = "@$\"", .Close = "\"", .Escape = TEscape::Doubled, .MultiLine = true},
                 Double,
                 Character}},
};

// Backquoted spans lines, so a line inside a template literal that begins with // is still text.
inline constexpr TSyntax JavaScript{
    .LineComments = {{Slashes}},
    .BlockComments = {{{.Open = "/**", .Close = "*/", .Doc = true}, SlashStar}},
    .Strings = {{Double, Single, Backquoted}},
};

inline constexpr TSyntax Go{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double, BackquotedRaw, Character}},
};

// The raw forms open with the letters alone, since the hashes stand between them and the quote:
// r#"a"b"# ends at "#, not at the inner quote. NotAfterWord keeps the last letter of a name that
// ends in r from being read as the prefix. Character, not Single, copes with lifetimes such as 'a.
inline constexpr TSyntax Rust{
    .LineComments = {{{.Marker = "///", .Doc = true}, {.Marker = "//!", .Doc = true}, Slashes}},
    .BlockComments = {{{.Open = "/**", .Close = "*/", .Nests = true, .Doc = true},
                       {.Open = "/*!", .Close = "*/", .Nests = true, .Doc = true},
                       NestedSlashStar}},
    .Strings = {{{.Open = "r",
                  .Close = "\"",
                  .MultiLine = true,
                  .Fence = TFence::Hashes,
                  .NotAfterWord = true},
                 {.Open = "br",
                  .Close = "\"",
                  .MultiLine = true,
                  .Fence = TFence::Hashes,
                  .NotAfterWord = true},
                 DoubleLines,
                 Character}},
};

// With the hash fence, #"a "b" c"# ends at the quote followed by "#", so the inner quotes are
// text. Block comments nest in Swift.
inline constexpr TSyntax Swift{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    .BlockComments = {{NestedSlashStar}},
    .Strings = {{{.Open = "", .Close = "\"", .MultiLine = true, .Fence = TFence::Hashes},
                 TripleDouble,
                 Double}},
};

// Kotlin and Scala: nested block comments, raw triple-quoted strings.
inline constexpr TSyntax Kotlin{
    .LineComments = {{Slashes}},
    .BlockComments = {{{.Open = "/**", .Close = "*/", .Nests = true, .Doc = true},
                       NestedSlashStar}},
    .Strings = {{TripleDoubleRaw, Double, Character}},
};

inline constexpr TSyntax Groovy{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{TripleDouble, TripleSingle, Double, Single}},
};

// The raw forms have no escape, so r"\" is complete at its second quote. NotAfterWord stops a name
// ending in r from supplying the prefix.
inline constexpr TSyntax Dart{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    .BlockComments = {{NestedSlashStar}},
    .Strings = {{TripleDouble,
                 TripleSingle,
                 {.Open = "r\"", .Close = "\"", .NotAfterWord = true},
                 {.Open = "r'", .Close = "'", .NotAfterWord = true},
                 Double,
                 Single}},
};

inline constexpr TSyntax D{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    .BlockComments = {{SlashStar, {.Open = "/+", .Close = "+/", .Nests = true}}},
    .Strings = {{{.Open = "r\"", .Close = "\"", .MultiLine = true, .NotAfterWord = true},
                 DoubleLines,
                 BackquotedRaw,
                 Character}},
};

// Zig has no block comments, so none are listed.
inline constexpr TSyntax Zig{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    // A multi-line string is a run of lines, each from "\\" to its end.
    .Strings = {{{.Open = "\\\\", .Close = "\n"}, Double, Character}},
};

inline constexpr TSyntax Odin{
    .LineComments = {{Slashes}},
    .BlockComments = {{NestedSlashStar}},
    .Strings = {{Double, BackquotedRaw, Character}},
};

// Both quote kinds may span lines. Heredoc text follows its own rule, so a line in it that begins
// with "#" or "//" is not taken for a comment.
inline constexpr TSyntax Php{
    .LineComments = {{Slashes, Hash}},
    .BlockComments = {{{.Open = "/**", .Close = "*/", .Doc = true}, SlashStar}},
    .Strings = {{DoubleLines, SingleLines}},
    .Heredoc = THeredoc::Php,
};

// Python and the languages that read like it: a triple-quoted string alone
// on its lines is a documentation string.
inline constexpr TSyntax Python{
    .LineComments = {{Hash}},
    .Strings = {{{.Open = "\"\"\"",
                  .Close = "\"\"\"",
                  .Escape = TEscape::Backslash,
                  .MultiLine = true,
                  .DocAlone = true},
                 {.Open = "'''",
                  .Close = "'''",
                  .Escape = TEscape::Backslash,
                  .MultiLine = true,
                  .DocAlone = true},
                 Double,
                 Single}},
};

// Python's comments and strings without documentation strings.
inline constexpr TSyntax PythonLike{
    .LineComments = {{Hash}},
    .Strings = {{TripleDouble, TripleSingle, Double, Single}},
};

// Meson writes strings in single quotes, so a double quote opens nothing.
inline constexpr TSyntax Meson{
    .LineComments = {{Hash}},
    .Strings = {{TripleSingle, Single}},
};

// The word-start mark protects $# and ${x#y}, where "#" is part of an expansion. Single quotes
// take no escape, and here-document text is not searched for comments.
inline constexpr TSyntax Shell{
    .LineComments = {{HashAtWord}},
    .Strings = {{DoubleLines, SingleRaw}},
    .Heredoc = THeredoc::Shell,
};

// Differs from Shell in two ways: fish accepts \' inside single quotes and has no here-documents.
inline constexpr TSyntax Fish{
    .LineComments = {{HashAtWord}},
    .Strings = {{DoubleLines, SingleLines}},
};

// The here-strings @" and @' close at "@ and '@, so quotes inside them are text. In the plain
// forms a backtick escapes within double quotes and a doubled quote within single ones; a
// backslash is ordinary, which Windows paths depend on.
inline constexpr TSyntax PowerShell{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "<#", .Close = "#>"}}},
    .Strings = {{{.Open = "@\"", .Close = "\"@", .MultiLine = true},
                 {.Open = "@'", .Close = "'@", .MultiLine = true},
                 {.Open = "\"", .Close = "\"", .Escape = TEscape::Backtick, .MultiLine = true},
                 {.Open = "'", .Close = "'", .Escape = TEscape::Doubled, .MultiLine = true}}},
};

// BlankAfter keeps a command whose name merely begins with these letters, such as REMOVE, from
// counting as a comment; NoCase accepts rem and Rem. "@REM" is listed on its own because the "@"
// would keep REM from standing at the line's start.
inline constexpr TSyntax Batch{
    .LineComments =
        {{{.Marker = "REM", .Place = TMarkPlace::LineStart, .BlankAfter = true, .NoCase = true},
          {.Marker = "@REM", .Place = TMarkPlace::LineStart, .BlankAfter = true, .NoCase = true},
          {.Marker = "::", .Place = TMarkPlace::LineStart}}},
};

// NotAfter keeps $#list, the last index of an array, from starting a comment. LetterAfterOpen asks
// for a word after "=", so a continued assignment such as = 5 in the first column opens no POD
// block. ToLineEnd counts the rest of the "=cut" line as part of the comment.
inline constexpr TSyntax Perl{
    .LineComments = {{{.Marker = "#", .NotAfter = "$"}}},
    // POD: from a "=word" line to the "=cut" line.
    .BlockComments = {{{.Open = "=",
                        .Close = "=cut",
                        .Place = TMarkPlace::FirstColumn,
                        .LetterAfterOpen = true,
                        .ToLineEnd = true,
                        .Doc = true}}},
    .Strings = {{DoubleLines, SingleLines}},
    .Heredoc = THeredoc::Perl,
};

// ToLineEnd takes in the name that follows the closing mark, as in =end pod.
inline constexpr TSyntax Raku{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "=begin",
                        .Close = "=end",
                        .Place = TMarkPlace::FirstColumn,
                        .ToLineEnd = true,
                        .Doc = true}}},
    .Strings = {{DoubleLines, SingleLines}},
};

// The first-column rule matters because an indented =begin does not open a comment in Ruby.
inline constexpr TSyntax Ruby{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "=begin",
                        .Close = "=end",
                        .Place = TMarkPlace::FirstColumn,
                        .ToLineEnd = true,
                        .Doc = true}}},
    .Strings = {{DoubleLines, SingleLines}},
    .Heredoc = THeredoc::Ruby,
};

// Unlike Ruby, Crystal uses single quotes for characters, hence Character; its heredocs follow
// Ruby's rule.
inline constexpr TSyntax Crystal{
    .LineComments = {{Hash}},
    .Strings = {{DoubleLines, Character}},
    .Heredoc = THeredoc::Ruby,
};

// The fence is the run of "=" between the brackets and must match at both ends: --[==[ a ]] b ]==]
// ends at ]==], not at ]]. The block opener begins with the line mark "--", so reading it as a
// line comment would turn the following lines of the block into code.
inline constexpr TSyntax Lua{
    .LineComments = {{Dashes}},
    .BlockComments = {{{.Open = "--[", .Close = "]", .Fence = TFence::Equals}}},
    .Strings = {{{.Open = "[", .Close = "]", .MultiLine = true, .Fence = TFence::Equals},
                 Double,
                 Single}},
};

// 'it''s' is one literal. Double quotes hold names, and are listed so that a "--" inside one does
// not start a comment.
inline constexpr TSyntax Sql{
    .LineComments = {{Dashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{{.Open = "'", .Close = "'", .Escape = TEscape::Doubled, .MultiLine = true},
                 DoubleDoubled}},
};

// An apostrophe also introduces an attribute, as in X'First, so the character form is Short. It
// has no escape: '\' is a whole literal.
inline constexpr TSyntax Ada{
    .LineComments = {{Dashes}},
    .Strings = {{DoubleDoubled, {.Open = "'", .Close = "'", .Short = true}}},
};

// As Ada, with clk'event as the case for Short, plus C's block comments.
inline constexpr TSyntax Vhdl{
    .LineComments = {{Dashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{DoubleDoubled, {.Open = "'", .Close = "'", .Short = true}}},
};

// Haskell and its kin: nested {- -}, and a quote in a name is no character.
inline constexpr TSyntax Haskell{
    .LineComments = {{Dashes}},
    .BlockComments = {{{.Open = "{-", .Close = "-}", .Nests = true}}},
    .Strings = {{Double,
                 {.Open = "'",
                  .Close = "'",
                  .Escape = TEscape::Backslash,
                  .Short = true,
                  .NotAfterWord = true}}},
};

// No form for the single quote: names may end in one, as in h'.
inline constexpr TSyntax Lean{
    .LineComments = {{Dashes}},
    .BlockComments = {{{.Open = "/-", .Close = "-/", .Nests = true}}},
    .Strings = {{Double}},
};

// The ML family: nested (* *), and 'a is a type variable.
inline constexpr TSyntax Ml{
    .BlockComments = {{ParenStar}},
    .Strings = {{DoubleLines, Character}},
};

// Both raw forms leave backslashes alone, but only the "@" form doubles a quote to include it.
// Character is used because 'a is a type variable here too.
inline constexpr TSyntax FSharp{
    .LineComments = {{{.Marker = "///", .Doc = true}, Slashes}},
    .BlockComments = {{ParenStar}},
    .Strings = {{TripleDoubleRaw,
                 {.Open = "@\"", .Close = "\"", .Escape = TEscape::Doubled, .MultiLine = true},
                 DoubleLines,
                 Character}},
};

// The apostrophe is left out because it marks a derivative, as in f'[x].
inline constexpr TSyntax Mathematica{
    .BlockComments = {{ParenStar}},
    .Strings = {{DoubleLines}},
};

// The apostrophe is the quote operator, as in '(a b), and has no closing partner, so it must not
// be listed as a string.
inline constexpr TSyntax Lisp{
    .LineComments = {{Semicolon}},
    .BlockComments = {{{.Open = "#|", .Close = "|#", .Nests = true}}},
    .Strings = {{DoubleLines}},
};

// Single quotes enclose atoms; listing them keeps the "%" of 'a%b' from starting a comment.
inline constexpr TSyntax Erlang{
    .LineComments = {{Percent}},
    .Strings = {{DoubleLines, Single}},
};

inline constexpr TSyntax Elixir{
    .LineComments = {{Hash}},
    .Strings = {{TripleDouble, TripleSingle, DoubleLines, SingleLines}},
};

// "#=" begins with the line mark, yet code may follow "=#" on the same line. NotAfterWord is for
// the transpose: in A' the quote follows a name and opens nothing.
inline constexpr TSyntax Julia{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "#=", .Close = "=#", .Nests = true}}},
    .Strings = {{TripleDouble,
                 DoubleLines,
                 {.Open = "'",
                  .Close = "'",
                  .Escape = TEscape::Backslash,
                  .Short = true,
                  .NotAfterWord = true}}},
};

// Four openers begin with "#". The two-mark forms are documentation and stand first in their
// lists, so ## x is not taken for a plain "#" comment.
inline constexpr TSyntax Nim{
    .LineComments = {{{.Marker = "##", .Doc = true}, Hash}},
    .BlockComments = {{{.Open = "##[", .Close = "]##", .Nests = true, .Doc = true},
                       {.Open = "#[", .Close = "]#", .Nests = true}}},
    .Strings = {{TripleDoubleRaw, Double, Character}},
};

inline constexpr TSyntax R{
    .LineComments = {{Hash}},
    .Strings = {{DoubleLines, SingleLines}},
};

// "#" is a comment in Tcl where a command may start: at the line's start or after a semicolon. In
// set c #fff it is a value.
inline constexpr TSyntax Tcl{
    .LineComments = {{HashAtStart, {.Marker = ";#"}}},
    .Strings = {{DoubleLines}},
};

// Comments from "#" (or ";", "%", ...) to the line's end and nothing else.
inline constexpr TSyntax HashComments{.LineComments = {{Hash}}};
inline constexpr TSyntax HashAtWordComments{.LineComments = {{HashAtWord}}};
inline constexpr TSyntax HashLineComments{.LineComments = {{HashAtStart}}};
// The string forms are there so that a "#" between quotes does not cut the line.
inline constexpr TSyntax HashStrings{.LineComments = {{Hash}}, .Strings = {{Double, Single}}};
inline constexpr TSyntax SemicolonComments{.LineComments = {{Semicolon}}};
inline constexpr TSyntax SemicolonStrings{.LineComments = {{Semicolon}}, .Strings = {{Double}}};
inline constexpr TSyntax PercentComments{.LineComments = {{Percent}}};
inline constexpr TSyntax DashComments{.LineComments = {{Dashes}}, .Strings = {{Double}}};
inline constexpr TSyntax SlashLineComments{.LineComments = {{Slashes}}, .Strings = {{Double}}};

// \# is a literal "#" in a makefile, so a mark after a backslash is passed over.
inline constexpr TSyntax Makefile{.LineComments = {{{.Marker = "#", .NotAfter = "\\"}}}};

// After an instruction has begun, "#" belongs to its arguments, so the mark counts at the line's
// start. Heredoc covers scripts written into RUN or COPY.
inline constexpr TSyntax Dockerfile{
    .LineComments = {{HashAtStart}},
    .Heredoc = THeredoc::Shell,
};

// Bracket comments and bracket arguments share the "=" fence of Lua: #[=[ a ]] b ]=] ends at ]=].
// The opener begins with the line mark "#" but may run over several lines.
inline constexpr TSyntax CMake{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "#[", .Close = "]", .Fence = TFence::Equals}}},
    .Strings = {{{.Open = "[", .Close = "]", .MultiLine = true, .Fence = TFence::Equals},
                 DoubleLines}},
};

inline constexpr TSyntax Ini{
    .LineComments = {{SemicolonAtStart, HashAtStart}},
};

inline constexpr TSyntax Properties{
    .LineComments = {{HashAtStart, {.Marker = "!", .Place = TMarkPlace::LineStart}}},
};

// Single-quoted strings are literal, so 'C:\' ends at its second quote; double-quoted ones take
// backslash escapes. The shared TripleSingle and Single would be wrong here, as both escape.
inline constexpr TSyntax Toml{
    .LineComments = {{Hash}},
    .Strings = {{TripleDouble,
                 {.Open = "'''", .Close = "'''", .MultiLine = true},
                 Double,
                 {.Open = "'", .Close = "'"}}},
};

// A quote in a YAML value is as often an apostrophe as a string.
inline constexpr TSyntax Yaml{.LineComments = {{HashAtWord}}};

inline constexpr TSyntax Json{.Strings = {{Double}}};

inline constexpr TSyntax JsonComments{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double, Single}},
};

// The second form is two apostrophes, not a double quote. It often holds whole scripts, whose "#"
// lines are text and not Nix comments.
inline constexpr TSyntax Nix{
    .LineComments = {{Hash}},
    .BlockComments = {{SlashStar}},
    .Strings = {{DoubleLines, {.Open = "''", .Close = "''", .MultiLine = true}}},
};

inline constexpr TSyntax Hcl{
    .LineComments = {{Hash, Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
    .Heredoc = THeredoc::Shell,
};

// ||| encloses a text block that may span lines, so comment marks in it are text.
inline constexpr TSyntax Jsonnet{
    .LineComments = {{Slashes, Hash}},
    .BlockComments = {{SlashStar}},
    .Strings = {{{.Open = "|||", .Close = "|||", .MultiLine = true}, Double, Single}},
};

// Descriptions in triple quotes count as strings, since TripleDouble carries no documentation
// flag.
inline constexpr TSyntax GraphQl{
    .LineComments = {{Hash}},
    .Strings = {{TripleDouble, Double}},
};

inline constexpr TSyntax Dhall{
    .LineComments = {{Dashes}},
    .BlockComments = {{{.Open = "{-", .Close = "-}", .Nests = true}}},
    .Strings = {{DoubleLines, {.Open = "''", .Close = "''", .MultiLine = true}}},
};

// Markup: comments <!-- -->; text may hold apostrophes, so no literals.
inline constexpr TSyntax Xml{.BlockComments = {{Markup}}};
// Embedding selects how parts in other languages, such as scripts, are found; the names they go by
// are looked for in TLanguage::Aliases as well as in names and extensions.
inline constexpr TSyntax Html{.BlockComments = {{Markup}}, .Embedding = TEmbedding::Html};
inline constexpr TSyntax Vue{.BlockComments = {{Markup}}, .Embedding = TEmbedding::Vue};
inline constexpr TSyntax Markdown{.BlockComments = {{Markup}}, .Embedding = TEmbedding::Markdown};
// A notebook is a JSON file, so Double describes the file itself; the cells' text lies inside
// those strings.
inline constexpr TSyntax Notebook{.Strings = {{Double}}, .Embedding = TEmbedding::Notebook};
inline constexpr TSyntax Prose{.Prose = true};

// "//" is no comment in plain CSS; Scss adds it.
inline constexpr TSyntax Css{
    .BlockComments = {{SlashStar}},
    .Strings = {{Double, Single}},
};

inline constexpr TSyntax Scss{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double, Single}},
};

// In 50\% of x % note the comment begins at the second "%"; the first is an escaped sign.
inline constexpr TSyntax Tex{.LineComments = {{{.Marker = "%", .NotAfter = "\\"}}}};

// BlankAfter is essential: without it "@c" would also match @chapter and @center. It also lets
// "@c" stand before "@comment", since it cannot match the longer word.
inline constexpr TSyntax Texinfo{
    .LineComments = {{{.Marker = "@c", .Place = TMarkPlace::LineStart, .BlankAfter = true},
                      {.Marker = "@comment", .Place = TMarkPlace::LineStart, .BlankAfter = true}}},
};

// Once C++ escapes are removed, the marks are .\" and '\" and .\# at the line's start, then \"
// with no place rule, for a comment that follows text.
inline constexpr TSyntax Troff{
    .LineComments = {{{.Marker = ".\\\"", .Place = TMarkPlace::LineStart},
                      {.Marker = "'\\\"", .Place = TMarkPlace::LineStart},
                      {.Marker = ".\\#", .Place = TMarkPlace::LineStart},
                      {.Marker = "\\\""}}},
};

inline constexpr TSyntax Scdoc{
    .LineComments = {{{.Marker = ";", .Place = TMarkPlace::LineStart, .BlankAfter = true}}},
};

inline constexpr TSyntax Gettext{
    .LineComments = {{HashAtStart}},
    .Strings = {{Double}},
};

inline constexpr TSyntax Fortran{
    .LineComments = {{{.Marker = "!"}}},
    .Strings = {{DoubleDoubled, SingleDoubled}},
};

// Fixed form: "C", "c" or "*" in the first column makes the line a comment.
inline constexpr TSyntax FortranFixed{
    .LineComments = {{{.Marker = "!"},
                      {.Marker = "C", .Place = TMarkPlace::FirstColumn, .NoCase = true},
                      {.Marker = "*", .Place = TMarkPlace::FirstColumn}}},
    .Strings = {{DoubleDoubled, SingleDoubled}},
};

// "*" or "/" in the indicator area, the seventh column; "*>" anywhere.
inline constexpr TSyntax Cobol{
    .LineComments = {{{.Marker = "*>"},
                      {.Marker = "*", .Place = TMarkPlace::FirstColumn, .Column = 6},
                      {.Marker = "/", .Place = TMarkPlace::FirstColumn, .Column = 6}}},
    .Strings = {{DoubleDoubled, SingleDoubled}},
};

// Neither block form nests: { a { b } ends at the first "}". The "(*" form is written out because
// the shared ParenStar would nest.
inline constexpr TSyntax ObjectPascal{
    .LineComments = {{Slashes}},
    .BlockComments = {{{.Open = "{", .Close = "}"}, {.Open = "(*", .Close = "*)"}}},
    .Strings = {{SingleDoubled}},
};

// The string form keeps the apostrophe of "it's" from starting a comment, and BlankAfter keeps a
// name such as Remove from matching REM.
inline constexpr TSyntax VisualBasic{
    .LineComments =
        {{Apostrophe,
          {.Marker = "REM", .Place = TMarkPlace::LineStart, .BlankAfter = true, .NoCase = true}}},
    .Strings = {{DoubleDoubled}},
};

// GNU as: "#" comments (x86), ";" and "@" lines (other targets), C's blocks.
inline constexpr TSyntax GnuAsm{
    .LineComments = {{Hash, Semicolon, Slashes, {.Marker = "@", .Place = TMarkPlace::LineStart}}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
};

// GNU as through the C preprocessor: "#" starts a directive, "# " a comment.
inline constexpr TSyntax GnuAsmCpp{
    .LineComments = {{Slashes,
                      Semicolon,
                      {.Marker = "#", .Place = TMarkPlace::LineStart, .BlankAfter = true},
                      {.Marker = "@", .Place = TMarkPlace::LineStart}}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
    .LineContinuation = true,
};

inline constexpr TSyntax Nasm{
    .LineComments = {{Semicolon}},
    .Strings = {{Double, {.Open = "'", .Close = "'"}, {.Open = "`", .Close = "`"}}},
};

// Block comments nest, so (; a (; b ;) c ;) is one comment.
inline constexpr TSyntax WebAssembly{
    .LineComments = {{{.Marker = ";;"}}},
    .BlockComments = {{{.Open = "(;", .Close = ";)", .Nests = true}}},
    .Strings = {{Double}},
};

// The quotes trade places here: double quotes enclose a comment and single quotes a string.
inline constexpr TSyntax Smalltalk{
    .BlockComments = {{{.Open = "\"", .Close = "\""}}},
    .Strings = {{{.Open = "'", .Close = "'", .Escape = TEscape::Doubled, .MultiLine = true}}},
};

// The backslash is itself a Forth word, so it needs a blank after it and must begin a word.
inline constexpr TSyntax Forth{
    .LineComments = {{{.Marker = "\\", .Place = TMarkPlace::WordStart, .BlankAfter = true}}},
};

// A double quote starts a comment and so must not appear among the strings. "*" counts in the
// first column alone, since elsewhere it multiplies.
inline constexpr TSyntax Abap{
    .LineComments = {{{.Marker = "*", .Place = TMarkPlace::FirstColumn}, {.Marker = "\""}}},
    .Strings = {{{.Open = "'", .Close = "'"}, {.Open = "`", .Close = "`"}}},
};

inline constexpr TSyntax Rexx{
    .LineComments = {{Dashes}},
    .BlockComments = {{NestedSlashStar}},
    .Strings = {{DoubleDoubled, SingleDoubled}},
};

// The same quote opens strings, as in echo "x", so it counts as a comment mark at the line's start
// and nowhere else.
inline constexpr TSyntax Vim{
    .LineComments = {{{.Marker = "\"", .Place = TMarkPlace::LineStart}}},
};

inline constexpr TSyntax M4{
    .LineComments = {{{.Marker = "dnl", .Place = TMarkPlace::LineStart, .BlankAfter = true}, Hash}},
};

// No single-quote form: the apostrophe belongs to sized numbers such as 8'hFF.
inline constexpr TSyntax Verilog{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
};

inline constexpr TSyntax AppleScript{
    .LineComments = {{Dashes, Hash}},
    .BlockComments = {{ParenStar}},
    .Strings = {{Double}},
};

inline constexpr TSyntax AutoHotkey{
    .LineComments = {{{.Marker = ";", .Place = TMarkPlace::WordStart}}},
    .BlockComments = {{{.Open = "/*", .Close = "*/", .Place = TMarkPlace::LineStart}}},
    .Strings = {{DoubleDoubled}},
};

// "*" also multiplies, so it is a mark at the line's start; "//" must begin a word, which leaves a
// path such as a//b whole.
inline constexpr TSyntax Stata{
    .LineComments = {{{.Marker = "*", .Place = TMarkPlace::LineStart},
                      {.Marker = "//", .Place = TMarkPlace::WordStart}}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
};

// "%{" begins with the line mark and must stand at the line's start to open a block. The
// apostrophe is left out because A' is a transpose.
inline constexpr TSyntax Matlab{
    .LineComments = {{Percent}},
    .BlockComments = {{{.Open = "%{", .Close = "%}", .Place = TMarkPlace::LineStart}}},
    .Strings = {{Double}},
};

// "###" begins with the line mark "#", but its comment runs on to the next "###", over several
// lines if need be.
inline constexpr TSyntax CoffeeScript{
    .LineComments = {{Hash}},
    .BlockComments = {{{.Open = "###", .Close = "###"}}},
    .Strings = {{TripleDouble, TripleSingle, DoubleLines, SingleLines}},
};

inline constexpr TSyntax PlantUml{
    .LineComments = {{Apostrophe}},
    .BlockComments = {{{.Open = "/'", .Close = "'/"}}},
};

// The line-start rule for "#" leaves it free for colour values such as #ff0000.
inline constexpr TSyntax Graphviz{
    .LineComments = {{Slashes, HashAtStart}},
    .BlockComments = {{SlashStar}},
    .Strings = {{Double}},
};

inline constexpr TSyntax Mermaid{.LineComments = {{{.Marker = "%%"}}}};

// Templates: their own comments around the markup's.
inline constexpr TSyntax Jinja{
    .BlockComments = {{{.Open = "{#", .Close = "#}"}, Markup}},
};

// The longer form comes first so that {{!-- a }} b --}} ends at "--}}" and not at the first "}}".
inline constexpr TSyntax Handlebars{
    .BlockComments = {{{.Open = "{{!--", .Close = "--}}"}, {.Open = "{{!", .Close = "}}"}, Markup}},
};

inline constexpr TSyntax Erb{
    .BlockComments = {{{.Open = "<%#", .Close = "%>"}, {.Open = "<%--", .Close = "--%>"}, Markup}},
};

inline constexpr TSyntax Razor{
    .BlockComments = {{{.Open = "@*", .Close = "*@"}, Markup}},
};

inline constexpr TSyntax Smarty{
    .BlockComments = {{{.Open = "{*", .Close = "*}"}, Markup}},
};

inline constexpr TSyntax Pug{
    .LineComments = {{{.Marker = "//-", .Place = TMarkPlace::LineStart},
                      {.Marker = "//", .Place = TMarkPlace::LineStart}}},
};

// "/" is a comment at the line's start; later on the line it is a path or a division.
inline constexpr TSyntax Haml{
    .LineComments = {{{.Marker = "-#", .Place = TMarkPlace::LineStart},
                      {.Marker = "/", .Place = TMarkPlace::LineStart}}},
};

// The triple-quoted form has no escape, while Single takes a backslash.
inline constexpr TSyntax Bicep{
    .LineComments = {{Slashes}},
    .BlockComments = {{SlashStar}},
    .Strings = {{{.Open = "'''", .Close = "'''", .MultiLine = true}, Single}},
};

inline constexpr TSyntax Sparql{
    .LineComments = {{Hash}},
    .Strings = {{TripleDouble, TripleSingle, Double, Single}},
};

inline constexpr TSyntax Godot{.LineComments = {{SemicolonAtStart}}};

// Nothing is a comment: every line with a byte on it is code (data, diffs).
inline constexpr TSyntax NoComments{};

} // namespace Syntaxes
