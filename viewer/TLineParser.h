#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LanguageCode.h"
#include "viewer/TLabelIndex.h"
#include "viewer/TextEncoding.h"

// What the parser found on one line.
struct TParsedLine {
    bool isFunction = false; // a function or label line
    uint8_t depth = 0;       // C/C++: brace depth after the line, else 0
};

// The deepest brace depth a line keeps; deeper lines keep this too.
inline constexpr uint8_t MaxStoredDepth = 255;

// The viewer's line parser: finds label, subroutine, procedure and function
// definitions and records them in the index, and for C/C++ tracks the brace
// depth across lines. Fed every line of a file once, in order. It looks only
// at ASCII delimiters; in a CP932 file a double-byte character is one
// character that is never a delimiter, whatever its second byte.
class TLineParser {
public:
    TLineParser(LanguageCode language, TTextEncoding encoding, TLabelIndex& index);

    TParsedLine ParseLine(std::string_view text, int lineIndex);

    // Reads one token from position from into tokenBuf. The position where it
    // ended, or none when the token begins with ";" or "*" (a comment; the
    // token is still in tokenBuf).
    std::optional<std::size_t> NextToken(std::string_view text, std::size_t from,
                                         std::string& tokenBuf) const;

    int BraceDepth() const { return braceDepth; }
    int InComment() const { return inComment; }
    // Which quotes the scan of a C/C++ line is in.
    enum class TQuote { None, Double, Single };
    TQuote QuoteState() const { return quoteState; }

private:
    bool ParseAsm(std::string_view text, int lineIndex);
    bool ParseKeywordLine(std::string_view text, int lineIndex, std::string_view keyword1,
                          std::string_view keyword2);
    bool ParseCpp(std::string_view text, int lineIndex);
    bool TryFunctionName(std::string_view text, std::size_t open, int lineIndex);
    std::size_t CharLength(std::string_view text, std::size_t pos) const;

    LanguageCode language;
    TTextEncoding encoding;
    TLabelIndex& index;
    int braceDepth = 0;
    int inComment = 0;
    TQuote quoteState = TQuote::None;
};
