#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "count/engine/SjisSteps.h"

// Where a C/C++ line starts (TLineStart::State).
namespace CppStart {
enum : uint8_t {
    Outside = 0,
    InBlock = 1,  // inside a block comment
    InString = 2, // inside a string literal continued by a backslash at the line's end
    InChar = 3,   // inside a character literal continued so
    InRaw = 4,    // inside a raw string literal; TLineStart::Word is its delimiter
};
}

// One C/C++ line read one way, every byte a character or as CP932, from its
// bytes handed over in pieces of any size (carriage returns removed). The
// rules, character by character:
//  1. Outside comments and literals: blanks change nothing; "//" ends the
//     scan (a line comment); "/*" opens a block comment; an unescaped '"'
//     opens a string literal, or a raw string literal where it follows an R
//     that begins its token (or follows one of L, u, U, u8 that does) and a
//     delimiter of at most 16 characters and "(" come next on the line; an
//     unescaped "'" opens a character literal unless it follows a hex digit
//     (a digit separator, as in 1'000; "u8'" still opens one); every other
//     character is code.
//  2. In a block comment only "*/" matters: it closes the comment; "//"
//     and "/*" there are comment text.
//  3. In a string or character literal only its unescaped closing quote
//     matters; a raw string ends at ")", its delimiter and '"'. Literals are
//     code, their blanks aside.
//  4. A backslash escapes the character after it; a run of backslashes
//     escapes only if its length is odd. As CP932, the second byte of a
//     double-byte character is never a backslash (nor a brace).
//  5. A literal still open at the line's end ends there, unless the line ends
//     in an escaping backslash: then the next line starts inside it. A raw
//     string and a block comment go on to the next line.
// The line's class is ClassOfLine's (base/LineClass.h); with the brace option
// the character before the stop ("//" or the line's end) decides.
class TCppScan {
public:
    TCppScan(const TCountOptions& options, const TLineStart& start, bool cp932);

    void Feed(std::string_view bytes);
    TLineEnd Finish();

    // The same scan from here on read as CP932; only while no byte of 0x80
    // or above has come, when the two readings stand alike.
    TCppScan AsCp932() const {
        TCppScan scan = *this;
        scan.cp932_ = true;
        return scan;
    }

private:
    enum class Scan : uint8_t {
        Outside,
        InBlock,
        LineComment,
        InString,
        InChar,
        RawDelimiter, // after the '"' of a raw string, before its "("
        InRaw,
    };

    static constexpr std::size_t MaxDelimiter = 16;

    template <class Reader> friend void FeedScan(Reader& scan, std::string_view bytes);
    bool Done() const { return scan_ == Scan::LineComment; }
    bool EndsPair(char c) { return cp932_ && sjis_.Byte(c); }
    bool CountsCode() const;
    const char* NextInteresting(const char* p, const char* end) const;
    void Skip(const char* begin, const char* end);
    void Char(char c, bool pair);
    void Outside(char c, bool pair, bool escaped);
    void OpenQuote(char c);
    void Delimiter(char c, bool pair);
    void Raw(char c);
    void Behind(char c);

    bool brace_;
    bool cp932_;
    Scan scan_;
    bool code_ = false;
    bool commented_;
    char held_ = 0;          // a "/" outside or a "*" in a block comment, waiting for the next byte
    bool heldBrace_ = false; // a brace stands right before the held "/"
    bool escaped_ = false;   // the next character follows an escaping backslash
    bool lastBrace_ = false; // the last character is a brace
    bool stopBrace_ = false; // a brace stands right before the "//" that ended the scan
    char behind_[4] = {};    // the last bytes, the latest first
    std::string delimiter_;  // of the raw string
    std::size_t matched_ = 0; // of ")", the delimiter and '"' in a raw string
    TSjisSteps sjis_;
};
