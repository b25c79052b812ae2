#pragma once

#include <string_view>

#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"
#include "count/engine/SjisSteps.h"

// Where a Pascal line starts (TLineStart::State).
namespace PascalStart {
enum : uint8_t {
    Outside = 0,
    InBrace = 1, // inside a comment opened by "{"
    InParen = 2, // inside a comment opened by "(*"
};
}

// One Pascal line read one way, every byte a character or as CP932, from its
// bytes handed over in pieces of any size (carriage returns removed). The
// rules, character by character:
//  1. Outside comments and strings: blanks change nothing; "{" opens a comment
//     that "}" closes, "(*" one that "*)" closes (neither nests, and neither
//     closes the other); "'" opens a string; every other character is code,
//     a "}" or "*)" too.
//  2. A string ends at its next "'" (a doubled "''" inside one ends it and
//     opens the next at once) or at the line's end; it is code, and what
//     stands in it is text of the string.
//  3. As CP932, the second byte of a double-byte character is never a brace.
// The line's class is ClassOfLine's (base/LineClass.h).
class TPascalScan {
public:
    TPascalScan(const TCountOptions& options, const TLineStart& start, bool cp932);

    void Feed(std::string_view bytes);
    TLineEnd Finish();

    // The same scan from here on read as CP932; only while no byte of 0x80
    // or above has come, when the two readings stand alike.
    TPascalScan AsCp932() const {
        TPascalScan scan = *this;
        scan.cp932_ = true;
        return scan;
    }

private:
    enum class Scan : uint8_t { Outside, InBrace, InParen, InString };

    template <class Reader> friend void FeedScan(Reader& scan, std::string_view bytes);
    static bool Done() { return false; }
    bool EndsPair(char c) { return cp932_ && sjis_.Byte(c); }
    const char* NextInteresting(const char* p, const char* end) const;
    void Skip(const char* begin, const char* end);
    void Char(char c, bool pair);

    bool cp932_;
    Scan scan_ = Scan::Outside;
    bool code_ = false;
    bool commented_ = false;
    char held_ = 0; // a "(" outside or a "*" in a "(*" comment, waiting for the next byte
    TSjisSteps sjis_;
};
