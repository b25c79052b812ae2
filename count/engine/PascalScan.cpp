/*
 * Steps through a line of Pascal as a four-state machine whose state, held byte and flags last
 * from one Feed to the next, so a piece may end even between "(" and "*". FeedScan gives Skip the
 * bytes before the one NextInteresting finds, and Char that byte. Finish comes last and turns the
 * flags into the line's class and the next line's start.
 */
#include "count/engine/PascalScan.h"

#include "count/engine/ByteScan.h"
#include "count/engine/ScanLoop.h"
#include "text/Blank.h"

TPascalScan::TPascalScan(const TCountOptions&, const TLineStart& start, bool cp932)
    : cp932_(cp932) {
    if (start.State == PascalStart::InBrace) scan_ = Scan::InBrace;
    if (start.State == PascalStart::InParen) scan_ = Scan::InParen;
    commented_ = scan_ != Scan::Outside;
}

const char* TPascalScan::NextInteresting(const char* p, const char* end) const {
    // The byte after a held one settles it, so it must reach Char whatever it is.
    if (held_ != 0) return p;
    switch (scan_) {
    case Scan::Outside:
        return FindAny(p, end, '{', '(', '\'', '{');
    case Scan::InBrace:
        return FindByte(p, end, '}');
    case Scan::InParen:
        return FindByte(p, end, '*');
    case Scan::InString:
        return FindByte(p, end, '\'');
    }
    return end;
}

// Bytes that change nothing in the current state but that one is code if it
// is not blank.
void TPascalScan::Skip(const char* begin, const char* end) {
    if (begin == end) return;
    if ((scan_ == Scan::Outside || scan_ == Scan::InString) && !code_) {
        for (const char* q = begin; q < end && !code_; ++q)
            code_ = !IsBlank(*q);
    }
    // A skipped byte may lead a pair that ends at the next byte given to Char.
    if (cp932_) sjis_.Skip(begin, end);
}

void TPascalScan::Feed(std::string_view bytes) {
    FeedScan(*this, bytes);
}

// One byte: a character of its own, or (pair) the second byte of a
// double-byte character, which is text and never a delimiter.
void TPascalScan::Char(char c, bool pair) {
    switch (scan_) {
    case Scan::Outside:
        if (held_ == '(') {
            held_ = 0;
            if (!pair && c == '*') {
                scan_ = Scan::InParen;
                commented_ = true;
                return;
            }
            // c itself is still handled below: in "((*" the first "(" is code, the second is held
            // and then opens the comment.
            code_ = true; // the "(" of no comment
        }
        if (pair) {
            code_ = true;
        } else if (c == '{') {
            scan_ = Scan::InBrace;
            commented_ = true;
        } else if (c == '(') {
            held_ = '(';
        } else if (c == '\'') {
            scan_ = Scan::InString;
            code_ = true;
        } else if (!IsBlank(c)) {
            code_ = true;
        }
        break;
    case Scan::InBrace:
        if (!pair && c == '}') scan_ = Scan::Outside;
        break;
    case Scan::InParen:
        if (held_ == '*') {
            held_ = 0;
            if (!pair && c == ')') {
                scan_ = Scan::Outside;
                return;
            }
        }
        // The "*" of the opening "(*" is never held, so "(*)" stays open, while in "**)" the
        // second star is held anew and closes.
        if (!pair && c == '*') held_ = '*';
        break;
    case Scan::InString:
        if (!pair && c == '\'')
            scan_ = Scan::Outside;
        else if (pair || !IsBlank(c))
            code_ = true;
        break;
    }
}

TLineEnd TPascalScan::Finish() {
    if (held_ == '(') code_ = true;
    held_ = 0;
    TLineEnd end{ClassOfLine(code_, commented_), {}};
    // An open string is not carried over, as it ends with its line.
    if (scan_ == Scan::InBrace) end.Next.State = PascalStart::InBrace;
    if (scan_ == Scan::InParen) end.Next.State = PascalStart::InParen;
    return end;
}
