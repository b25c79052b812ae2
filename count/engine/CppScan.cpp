#include "count/engine/CppScan.h"

#include <algorithm>

#include "count/engine/ByteScan.h"
#include "count/engine/ScanLoop.h"
#include "text/Blank.h"

namespace {

bool IsIdentifierByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A character of a raw string's delimiter: printable ASCII but for blanks,
// parentheses, the backslash and the quote.
bool IsDelimiterChar(char c) {
    return c > ' ' && c < 0x7F && c != '(' && c != ')' && c != '\\' && c != '"';
}

} // namespace

TCppScan::TCppScan(const TCountOptions& options, const TLineStart& start, bool cp932)
    : brace_(options.Brace), cp932_(cp932), scan_(Scan::Outside), commented_(false) {
    switch (start.State) {
    case CppStart::InBlock:
        scan_ = Scan::InBlock;
        commented_ = true;
        break;
    case CppStart::InString:
        scan_ = Scan::InString;
        break;
    case CppStart::InChar:
        scan_ = Scan::InChar;
        break;
    case CppStart::InRaw:
        scan_ = Scan::InRaw;
        delimiter_ = start.Word;
        break;
    default:
        break;
    }
}

bool TCppScan::CountsCode() const {
    return scan_ != Scan::InBlock && scan_ != Scan::LineComment;
}

// The next byte that may matter in the current state; those before it are
// passed by.
const char* TCppScan::NextInteresting(const char* p, const char* end) const {
    if (held_ != 0 || scan_ == Scan::RawDelimiter || (scan_ == Scan::InRaw && matched_ > 0))
        return p;
    switch (scan_) {
    case Scan::Outside:
        return FindAny(p, end, '/', '"', '\'', '\\');
    case Scan::InBlock:
        return FindByte(p, end, '*');
    case Scan::InString:
        return FindEither(p, end, '"', '\\');
    case Scan::InChar:
        return FindEither(p, end, '\'', '\\');
    case Scan::InRaw:
        return FindByte(p, end, ')');
    default:
        return end;
    }
}

// Bytes that change nothing in the current state but that one is code if it
// is not blank; what the rules look back at is kept.
void TCppScan::Skip(const char* begin, const char* end) {
    if (begin == end) return;
    escaped_ = false;
    if (CountsCode() && !code_) {
        for (const char* q = begin; q < end; ++q) {
            if (!IsBlank(*q)) {
                code_ = true;
                break;
            }
        }
    }
    const bool endsPair = cp932_ && sjis_.Skip(begin, end);
    lastBrace_ = (end[-1] == '{' || end[-1] == '}') && !endsPair;
    for (const char* q = end - std::min<std::ptrdiff_t>(end - begin, 4); q < end; ++q) {
        behind_[3] = behind_[2];
        behind_[2] = behind_[1];
        behind_[1] = behind_[0];
        behind_[0] = *q;
    }
}

void TCppScan::Feed(std::string_view bytes) {
    FeedScan(*this, bytes);
}

// One byte: a character of its own, or (pair) the second byte of a
// double-byte character, which is text and never a delimiter.
void TCppScan::Char(char c, bool pair) {
    const bool escaped = escaped_;
    switch (scan_) {
    case Scan::Outside:
        Outside(c, pair, escaped);
        break;
    case Scan::InBlock:
        if (held_ == '*') {
            held_ = 0;
            if (!pair && c == '/') {
                scan_ = Scan::Outside;
                break;
            }
        }
        if (!pair && c == '*') held_ = '*';
        break;
    case Scan::InString:
    case Scan::InChar:
        if (!pair && !escaped && c == (scan_ == Scan::InString ? '"' : '\'')) scan_ = Scan::Outside;
        if (pair || !IsBlank(c)) code_ = true;
        break;
    case Scan::RawDelimiter:
        Delimiter(c, pair);
        return;
    case Scan::InRaw:
        if (pair)
            matched_ = 0;
        else
            Raw(c);
        code_ = code_ || pair || !IsBlank(c);
        break;
    case Scan::LineComment:
        break;
    }
    escaped_ = !pair && c == '\\' && !escaped;
    lastBrace_ = !pair && (c == '{' || c == '}');
    Behind(c);
}

void TCppScan::Outside(char c, bool pair, bool escaped) {
    if (held_ == '/') {
        held_ = 0;
        if (!pair && c == '/') {
            scan_ = Scan::LineComment;
            commented_ = true;
            stopBrace_ = heldBrace_;
            return;
        }
        if (!pair && c == '*') {
            scan_ = Scan::InBlock;
            commented_ = true;
            return;
        }
        code_ = true; // the "/" of no token
    }
    if (!pair && c == '/') {
        held_ = '/';
        heldBrace_ = lastBrace_;
        return;
    }
    if (!pair && IsBlank(c)) return;
    code_ = true;
    if (!pair && !escaped) OpenQuote(c);
}

// A quote outside comments and literals opens one; behind_ holds the bytes
// before it.
void TCppScan::OpenQuote(char c) {
    const char* b = behind_;
    if (c == '"') {
        const bool raw =
            b[0] == 'R' &&
            (!IsIdentifierByte(b[1]) ||
             ((b[1] == 'L' || b[1] == 'u' || b[1] == 'U') && !IsIdentifierByte(b[2])) ||
             (b[1] == '8' && b[2] == 'u' && !IsIdentifierByte(b[3])));
        if (raw) {
            scan_ = Scan::RawDelimiter;
            delimiter_.clear();
        } else {
            scan_ = Scan::InString;
        }
    } else if (c == '\'') {
        const bool separator = IsHexDigit(b[0]) && !(b[0] == '8' && b[1] == 'u');
        if (!separator) scan_ = Scan::InChar;
    }
}

void TCppScan::Delimiter(char c, bool pair) {
    if (!pair && c == '(') {
        scan_ = Scan::InRaw;
        matched_ = 0;
    } else if (!pair && IsDelimiterChar(c) && delimiter_.size() < MaxDelimiter) {
        delimiter_ += c;
    } else {
        // Not a raw string after all but an ordinary one from its quote: the
        // delimiter's characters were string text, and this one is next.
        scan_ = Scan::InString;
        delimiter_.clear();
        Char(c, pair);
        return;
    }
    escaped_ = false;
    lastBrace_ = false;
    Behind(c);
}

// Follows ")", the delimiter and '"', which ends the raw string; ")" appears
// only at the start of that sequence, so a mismatch starts it afresh.
void TCppScan::Raw(char c) {
    const std::size_t n = delimiter_.size();
    const char expected = matched_ == 0 ? ')' : matched_ <= n ? delimiter_[matched_ - 1] : '"';
    if (c == expected) {
        if (++matched_ == n + 2) {
            scan_ = Scan::Outside;
            matched_ = 0;
            delimiter_.clear();
        }
    } else {
        matched_ = c == ')' ? 1 : 0;
    }
}

void TCppScan::Behind(char c) {
    behind_[3] = behind_[2];
    behind_[2] = behind_[1];
    behind_[1] = behind_[0];
    behind_[0] = c;
}

TLineEnd TCppScan::Finish() {
    if (held_ == '/') code_ = true;
    held_ = 0;
    const bool braceAtStop =
        code_ && brace_ && (scan_ == Scan::LineComment ? stopBrace_ : lastBrace_);
    TLineEnd end{ClassOfLine(code_, commented_, braceAtStop), {}};
    switch (scan_) {
    case Scan::InBlock:
        end.Next.State = CppStart::InBlock;
        break;
    case Scan::InString:
        if (escaped_) end.Next.State = CppStart::InString;
        break;
    case Scan::InChar:
        if (escaped_) end.Next.State = CppStart::InChar;
        break;
    case Scan::InRaw:
        end.Next = {CppStart::InRaw, delimiter_};
        break;
    default:
        break;
    }
    return end;
}
