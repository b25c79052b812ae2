#include "viewer/TLineParser.h"

#include <algorithm>

#include "lang/Languages.h"
#include "text/Blank.h"

namespace {

bool IsTokenDelimiter(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case ',':
    case ':':
    case '(':
    case ')':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

// Assembly, BASIC and Pascal define names only in the first column.
bool PassesFirstColumnTest(std::string_view text) {
    if (text.empty()) return true;
    switch (text[0]) {
    case ' ':
    case '\t':
    case ';':
    case '*':
    case '\r':
    case '\n':
        return false;
    default:
        return true;
    }
}

bool IsNameBreak(char c) {
    return c == ' ' || c == '\t' || c == '*' || c == '&' || c == '(' || c == ')';
}

} // namespace

TLineParser::TLineParser(LanguageCode language, TTextEncoding encoding, TLabelIndex& index)
    : language(language), encoding(encoding), index(index) {}

std::size_t TLineParser::CharLength(std::string_view text, std::size_t pos) const {
    if (pos >= text.size()) return 1;
    return CharLengthAt(encoding, text.data() + pos, text.data() + text.size());
}

TParsedLine TLineParser::ParseLine(std::string_view text, int lineIndex) {
    TParsedLine parsed;
    const TViewerRules& rules = ViewerRulesOf(language);
    switch (rules.Definitions) {
    case TDefinitionRule::Label:
        parsed.isFunction = ParseAsm(text, lineIndex);
        break;
    case TDefinitionRule::Keyword:
        parsed.isFunction = ParseKeywordLine(text, lineIndex, rules.Keyword1, rules.Keyword2);
        break;
    case TDefinitionRule::CFunction:
        parsed.isFunction = ParseCpp(text, lineIndex);
        // Deeper than the byte holds: the depth stays at its top, so that
        // the structure jumps can tell such a line from a shallow one.
        parsed.depth = static_cast<uint8_t>(std::min(braceDepth, int{MaxStoredDepth}));
        break;
    case TDefinitionRule::None:
        break;
    }
    return parsed;
}

std::optional<std::size_t> TLineParser::NextToken(std::string_view text, std::size_t from,
                                                  std::string& tokenBuf) const {
    std::size_t pos = from;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ','))
        ++pos;
    std::size_t start = pos;
    while (pos < text.size() && !IsTokenDelimiter(text[pos]))
        pos += CharLength(text, pos);
    pos = std::min(pos, text.size());
    tokenBuf.assign(text.substr(start, pos - start));
    if (!tokenBuf.empty() && (tokenBuf[0] == ';' || tokenBuf[0] == '*')) return std::nullopt;
    return pos;
}

// Any line starting in the first column is a label line; its first token is
// the label.
bool TLineParser::ParseAsm(std::string_view text, int lineIndex) {
    if (!PassesFirstColumnTest(text)) return false;
    std::string tokenBuf;
    if (!NextToken(text, 0, tokenBuf) || tokenBuf.empty()) return false;
    index.AddEntry(tokenBuf, lineIndex);
    return true;
}

// A first-column line whose first token begins with a keyword defines the
// name that follows it.
bool TLineParser::ParseKeywordLine(std::string_view text, int lineIndex, std::string_view keyword1,
                                   std::string_view keyword2) {
    if (!PassesFirstColumnTest(text)) return false;
    std::string tokenBuf;
    std::optional<std::size_t> t = NextToken(text, 0, tokenBuf);
    if (!t) return false;
    std::string_view token = tokenBuf;
    if (!token.starts_with(keyword1) && (keyword2.empty() || !token.starts_with(keyword2)))
        return false;
    NextToken(text, *t, tokenBuf);
    if (tokenBuf.empty()) return false;
    index.AddEntry(tokenBuf, lineIndex);
    return true;
}

// The scan, per character:
//  1. "#" ends the line's scan.
//  2. Outside block comments, quotes are tracked; in quotes a backslash
//     escapes the next character.
//  3. On lines longer than one character, outside quotes: "//" outside a
//     block comment ends the scan, "/*" opens a block comment, then "*/"
//     closes one.
//  4. Outside comments and quotes: "(" at depth 0 may name a function, "{"
//     and "}" change the depth (never below 0).
bool TLineParser::ParseCpp(std::string_view text, int lineIndex) {
    auto at = [&text](std::size_t pos) { return pos < text.size() ? text[pos] : '\0'; };
    auto pairAt = [&text](std::size_t pos, const char* pair) {
        return pos + 1 < text.size() && text[pos] == pair[0] && text[pos + 1] == pair[1];
    };
    bool found = false;
    quoteState = TQuote::None;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '#') break;
        if (inComment == 0) {
            if (quoteState != TQuote::None && c == '\\') {
                ++i; // the escaped character is stepped over below
            } else {
                if (quoteState == TQuote::None && c == '"')
                    quoteState = TQuote::Double;
                else if (quoteState == TQuote::Double && c == '"')
                    quoteState = TQuote::None;
                if (quoteState == TQuote::None && c == '\'')
                    quoteState = TQuote::Single;
                else if (quoteState == TQuote::Single && c == '\'')
                    quoteState = TQuote::None;
            }
        }
        if (text.size() > 1 && quoteState == TQuote::None) {
            if (inComment == 0 && pairAt(i, "//")) break;
            if (pairAt(i, "/*")) {
                i += 2;
                inComment = 1;
            }
            if (pairAt(i, "*/")) {
                i += 2;
                inComment = 0;
            }
        }
        if (inComment == 0 && quoteState == TQuote::None) {
            c = at(i);
            if (c == '(' && braceDepth == 0 && i != 0 && TryFunctionName(text, i, lineIndex))
                found = true;
            if (c == '{') ++braceDepth;
            if (c == '}' && braceDepth > 0) --braceDepth;
        }
        i += CharLength(text, i);
    }
    return found;
}

// The name before a "(" is the run of characters before it (blanks between
// skipped) that holds no blank, "*", "&", "(" or ")"; it is empty when such a
// character stands right there. No function when a ";" follows the "(" on the
// line, when the name begins with "EV_", or when only blanks stand before the
// "(".
bool TLineParser::TryFunctionName(std::string_view text, std::size_t open, int lineIndex) {
    std::size_t runStart = 0;
    std::size_t nameStart = 0, nameEnd = 0;
    bool sawNonBlank = false;
    for (std::size_t pos = 0; pos < open;) {
        std::size_t len = CharLength(text, pos);
        char c = text[pos];
        if (IsBlank(c)) {
            runStart = pos + len;
        } else if (IsNameBreak(c)) {
            runStart = nameStart = nameEnd = pos + len;
            sawNonBlank = true;
        } else {
            nameStart = runStart;
            nameEnd = pos + len;
            sawNonBlank = true;
        }
        pos += len;
    }
    if (!sawNonBlank) return false;
    if (text.find(';', open) != std::string_view::npos) return false;
    std::string_view name = text.substr(nameStart, nameEnd - nameStart);
    if (name.starts_with("EV_")) return false;
    index.AddEntry(name, lineIndex);
    return true;
}
