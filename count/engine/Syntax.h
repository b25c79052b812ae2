#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The rules the generic line classifier counts a language by: its comments
// and its literals, as plain data. Every list holds its entries first; the
// first entry with an empty marker (a string form: an empty close) ends it.

// Where a marker counts as one.
enum class TMarkPlace : uint8_t {
    Anywhere,    // wherever it stands outside a literal or comment
    WordStart,   // at the line's start or after a blank or one of ( ) ; & | (shell "#")
    LineStart,   // only blanks before it on the line
    FirstColumn, // the line's first byte
};

struct TLineComment {
    std::string_view Marker{};
    TMarkPlace Place = TMarkPlace::Anywhere;
    bool BlankAfter = false;     // followed by a blank or the line's end ("REM")
    bool NoCase = false;         // letters compare without regard to ASCII case
    std::string_view NotAfter{}; // bytes that, right before it, make it none ("$" of "$#")
    bool Doc = false;            // a documentation comment form
    // With TMarkPlace::FirstColumn: the column (from 0) the marker stands in,
    // the bytes before it any (COBOL's indicator area).
    uint8_t Column = 0;
};

// How a marker's opening may be widened, the close then widened the same.
enum class TFence : uint8_t {
    None,
    Equals,    // "[" "="* "[" ... "]" "="* "]" (long brackets)
    Hashes,    // "r" "#"* "\"" ... "\"" "#"* (raw strings)
    Delimiter, // "R\"" delimiter "(" ... ")" delimiter "\""
    Quotes,    // three or more quotes, closed by as many
};

struct TBlockComment {
    std::string_view Open{}, Close{};
    bool Nests = false;                      // an open inside the block opens a deeper one
    TMarkPlace Place = TMarkPlace::Anywhere; // for the open and the close
    bool LetterAfterOpen = false;            // the open must be followed by a letter ("=head1")
    bool ToLineEnd = false;                  // the rest of the close's line is comment too
    TFence Fence = TFence::None;
    bool Doc = false; // a documentation comment form
};

enum class TEscape : uint8_t {
    None,
    Backslash, // a backslash takes the next byte (a line feed too: the literal goes on)
    Doubled,   // the close written twice stands for itself
    Backtick,  // a backquote takes the next byte (PowerShell)
};

struct TStringForm {
    std::string_view Open{}, Close{};
    TEscape Escape = TEscape::None;
    bool MultiLine = false; // may go on past a line's end (else the line's end closes it)
    TFence Fence = TFence::None;
    // A character literal: one character or one escape, then the close; a
    // quote not so followed is code (a lifetime 'a, a type variable 'a).
    bool Short = false;
    bool NotAfterWord = false; // no literal right after a letter, digit or "_"
    // A documentation string: one that starts its line and after whose close
    // only blanks or a comment follow counts as comment.
    bool DocAlone = false;
};

// Here-documents: the lines up to the terminator line are text of the code.
enum class THeredoc : uint8_t {
    None,
    Shell, // <<WORD, <<-WORD, << 'WORD', <<"WORD"
    Perl,  // <<WORD, <<"WORD", <<'WORD', <<~WORD
    Ruby,  // <<WORD, <<-WORD, <<~WORD, quoted too
    Php,   // <<<WORD, <<<'WORD', <<<"WORD"
};

// Files that hold parts in other languages, each counted by its own rules.
enum class TEmbedding : uint8_t {
    None,
    Html,     // <script> and <style> elements
    Vue,      // single-file components: <template>, <script lang=...>, <style lang=...>
    Markdown, // prose as comment, fenced code blocks by the fence's language
    Notebook, // JSON cells: code by the kernel's language, markdown as Markdown
};

struct TSyntax {
    std::array<TLineComment, 4> LineComments{};
    std::array<TBlockComment, 3> BlockComments{};
    std::array<TStringForm, 8> Strings{};
    THeredoc Heredoc = THeredoc::None;
    TEmbedding Embedding = TEmbedding::None;
    // Backslash at a line's end joins the next line (a comment line goes on).
    bool LineContinuation = false;
    // Every line is text to read, not code: a comment line (Markdown's prose,
    // plain text, reStructuredText).
    bool Prose = false;
};

// The rules of a language an embedding names (a fence's info string, a
// script's type or lang attribute, a notebook's kernel), or none.
using TSyntaxResolver = const TSyntax* (*)(std::string_view name);
