/*
 * Counts the code and comment lines of a text whose language a TSyntax describes, fed in blocks of
 * varying size. Feed passes complete lines straight to Scan and keeps an unfinished line in
 * carry_; Scan jumps from stop byte to stop byte, and mode_ decides which bytes stop it and which
 * handler takes them. The handlers set code_, comment_ or the documentation-string flags, and
 * EndLine turns those into counts, code winning over comment. SkipPlainCode does the same in
 * 64-byte windows and writes its line state back for the exact scan. Script elements, style
 * elements and Markdown fences swap syntax_ until they end. Finish comes last.
 */
#include "count/engine/GenericMachine.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "count/engine/ByteScan.h"
#include "count/engine/WindowLines.h"
#include "text/TextMode.h"
#include "text/Utf8.h"

namespace {

// A long line's piece is scanned only up to this many bytes before its end,
// so that every marker, fence and tag found in it can be read whole; this
// many bytes before the stop stay to look back at.
constexpr std::ptrdiff_t Margin = 512;
constexpr std::size_t LookBack = 64;

// The longest here-document terminator, raw-string delimiter and fence
// language name taken.
constexpr std::size_t MaxWord = 64;

// A part whose language has no rules: every byte is code.
constexpr TSyntax NoRules{};

// The line feed is left out because callers treat it as the line's end. The carriage return is in,
// so a line holding only "\r\n" has no text and is not counted.
bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ASCII letters only, whatever the locale. Bytes of 0x80 and above pass unchanged, so multi-byte
// characters still have to match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An empty range gives false, which Scan relies on when a stop byte stands right at its starting
// point.
bool HasNonBlank(const char* p, const char* q) {
    for (; p < q; ++p) {
        if (!IsBlankByte(*p)) return true;
    }
    return false;
}

// Narrower than IsBlankByte: it stops at a carriage return, so the callers that accept "\r" before
// a line's end skip it themselves.
const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Whether the bytes at p are text (in any ASCII case with noCase).
bool BytesAre(const char* p, const char* end, std::string_view text, bool noCase = false) {
    // The length test keeps the loop from reading past end. An empty text matches everywhere,
    // which is why the loops over comment forms test for an empty Open first.
    if (end - p < static_cast<std::ptrdiff_t>(text.size())) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (noCase ? Lower(p[i]) != Lower(text[i]) : p[i] != text[i]) return false;
    }
    return true;
}

// Without a line feed the result is end, so callers can use it as a bound without a special case.
const char* LineEndFrom(const char* p, const char* end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return lf ? static_cast<const char*>(lf) : end;
}

// Whether a text in syntax is text to read (a comment) where no part says otherwise.
bool IsProse(const TSyntax& syntax) {
    return syntax.Prose || syntax.Embedding == TEmbedding::Markdown;
}

// The gap from 0xA0 to 0xDF is on purpose: Shift_JIS has its half-width katakana there, which are
// single bytes.
bool IsShiftJisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The bytes of the character at p: a UTF-8 sequence, a Shift_JIS pair, or
// one byte.
std::size_t CharBytes(const char* p, const char* end) {
    // Needs p < end. UTF-8 is tried first: E3 81 82 is one character of three bytes, while 83 5C
    // is no UTF-8 and counts as a Shift_JIS pair of two. A byte that fits neither counts as one,
    // so the caller moves forward in each case.
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) return 1;
    const TUtf8Char ch = DecodeUtf8At(p, end);
    if (ch.CodePoint != NoCharacter) return ch.Length;
    return IsShiftJisLead(c) && end - p >= 2 && static_cast<unsigned char>(p[1]) >= 0x40 ? 2 : 1;
}

// The language a script or style element's attributes name.
std::string_view AttributeValue(std::string_view tag, std::string_view name) {
    for (std::size_t at = 0; (at = tag.find(name, at)) != std::string_view::npos; ++at) {
        // A hit right behind another character is the tail of a longer name, as "type" in
        // "data-type"; the search then goes on one byte later.
        if (at == 0 || !IsBlankByte(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsBlankByte(tag[i]))
            ++i;
        // A name with no "=" after it has no value, or is only the beginning of a longer name, so
        // later hits are still tried.
        if (i == tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsBlankByte(tag[i]))
            ++i;
        if (i == tag.size()) return {};
        const char quote = tag[i];
        if (quote == '"' || quote == '\'') {
            const std::size_t close = tag.find(quote, i + 1);
            // Without a closing quote the rest of the tag is taken as the value.
            return tag.substr(i + 1, close == std::string_view::npos ? close : close - i - 1);
        }
        std::size_t e = i;
        while (e < tag.size() && !IsBlankByte(tag[e]) && tag[e] != '>' && tag[e] != '/')
            ++e;
        return tag.substr(i, e - i);
    }
    return {};
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// A script element's language by its type attribute ("" for a script).
std::string ScriptLanguage(std::string_view type) {
    // Substring tests let whole families through: "application/ld+json" gives json and
    // "text/x-handlebars-template" gives html. An unknown type gives an empty name, for which
    // ElementAt enters a part without rules, so its text counts as code.
    const std::string t = Lowered(type);
    if (t.empty() || t.find("javascript") != std::string::npos ||
        t.find("ecmascript") != std::string::npos || t == "module" || t == "text/babel" ||
        t == "text/jsx")
        return "javascript";
    if (t.find("typescript") != std::string::npos) return "typescript";
    if (t.find("json") != std::string::npos || t == "importmap" || t == "speculationrules")
        return "json";
    if (t.find("template") != std::string::npos || t.find("html") != std::string::npos)
        return "html";
    return {};
}

} // namespace

TGenericMachine::TGenericMachine(const TSyntax& syntax, TSyntaxResolver resolve, bool quick)
    : hostSyntax_(syntax), resolve_(resolve), quick_(quick) {
    const bool elements =
        syntax.Embedding == TEmbedding::Html || syntax.Embedding == TEmbedding::Vue;
    // HTML and Vue hosts are compiled with '<' as their extra byte, which AtTrigger checks for
    // before it tries a script or style element. Other hosts get 0 and look for no elements.
    host_ = &Compiled(syntax, elements ? '<' : 0);
    syntax_ = host_;
    mode_ = IsProse(syntax) ? TMode::Prose : TMode::Code;
    lineRules_ = HasLineRules();
}

// Tells whether StartLine has to see each line. A Markdown host needs it even inside a fence,
// whose close can only be found at a line's start. The answer depends on syntax_, so EnterPart and
// LeavePart work it out again after changing it.
bool TGenericMachine::HasLineRules() const {
    return hostSyntax_.Embedding == TEmbedding::Markdown || !syntax_->LineStartOpeners().empty();
}

TGenericMachine::~TGenericMachine() = default;

const TCompiledSyntax& TGenericMachine::Compiled(const TSyntax& syntax, char extra) {
    // The cache is keyed by the syntax's address and the extra byte, so a syntax has to keep its
    // address while the machine lives. Entries sit behind unique_ptr: the references kept in host_
    // and syntax_ stay valid when the list grows.
    for (const auto& c : compiled_) {
        if (&c->Syntax() == &syntax && c->Extra() == extra) return *c;
    }
    compiled_.push_back(std::make_unique<TCompiledSyntax>(syntax, extra));
    return *compiled_.back();
}

bool TGenericMachine::Feed(std::string_view block) {
    if (ended_) return false;
    block = BeforeCtrlZ(block, ended_);
    // The carried line has to be completed before the rest of the block is read, or lines would be
    // counted out of order. With blocks "ab" and "c\nd", "ab" is kept, "abc\n" is scanned next,
    // and "d" becomes the new carry.
    if (!carry_.empty()) {
        const std::size_t lf = block.find('\n');
        if (lf == std::string_view::npos) {
            KeepLine(block);
            return !ended_;
        }
        KeepLine(block.substr(0, lf + 1));
        ScanCarry(true);
        block.remove_prefix(lf + 1);
    }
    const std::size_t last = block.rfind('\n');
    if (last != std::string_view::npos) {
        const char* const begin = block.data();
        // Complete lines are scanned in place without a copy. They end in a line feed, so the scan
        // may be final: no mark at their end waits for bytes of the next block.
        Scan(begin, begin, begin + last + 1, true);
        block.remove_prefix(last + 1);
    }
    KeepLine(block);
    return !ended_;
}

TLineCounts TGenericMachine::Finish() {
    // A last line without a line feed is still in carry_. Its scan does not end the line, so
    // EndLine has to follow; where atLineStart_ is set, the last line was already counted.
    if (!carry_.empty()) ScanCarry(true);
    if (!atLineStart_) EndLine();
    atLineStart_ = true;
    // A documentation string the text ends in.
    if (docOpen_) counts_.Comment += docLines_;
    // Cleared so that a second call adds nothing again.
    docOpen_ = false;
    docLines_ = 0;
    return counts_;
}

// Appends at most CarryLimit bytes at a time and scans as soon as the carry exceeds that limit, so
// a line of many megabytes is read in pieces instead of being held whole.
void TGenericMachine::KeepLine(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), CarryLimit);
        carry_.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (carry_.size() > CarryLimit) ScanCarry(false);
    }
}

void TGenericMachine::ScanCarry(bool final) {
    const char* const begin = carry_.data();
    const char* const stop = Scan(begin, begin + carryFrom_, begin + carry_.size(), final);
    if (final) {
        carry_.clear();
        carryFrom_ = 0;
        return;
    }
    // With 5000 bytes carried and a stop at 4490, the first 4426 are erased and carryFrom_ becomes
    // 64: the next scan goes on at the same byte and still has 64 bytes to look back at. With a
    // stop at 30, nothing is erased.
    const auto at = static_cast<std::size_t>(stop - begin);
    const std::size_t keepFrom = at > LookBack ? at - LookBack : 0;
    carry_.erase(0, keepFrom);
    carryFrom_ = at - keepFrom;
}

const char* TGenericMachine::Scan(const char* begin, const char* from, const char* end,
                                  bool final) {
    // These pointers lead into the buffer of this call. Buffers change between calls and ScanCarry
    // erases from its own, so they are set anew each time.
    scanBegin_ = codeFrom_ = begin;
    // A null lineStart_ says that the line began before this buffer. Otherwise the buffer's first
    // byte could pass for a line start in WordStartAt or in the documentation-string test.
    if (!atLineStart_) lineStart_ = nullptr;
    final_ = final;
    const char* const limit = final ? end : end - Margin;
    const char* p = from;
    while (p < end) {
        if (atLineStart_) {
            atLineStart_ = false;
            lineStart_ = codeFrom_ = p;
            // StartLine may return p itself. As atLineStart_ is already cleared, the loop then
            // goes on with the normal scan of the line instead of asking again.
            if (lineRules_ || mode_ == TMode::Heredoc || mode_ == TMode::Block) {
                p = StartLine(p, end);
                continue;
            }
        }
        // Stopped at a trigger by the plain-code skip, the stop is known.
        bool atTrigger = false;
        // The windows count their lines without calling EndLine, so they may run only where a
        // line's end has no extra work: no line-start rules, no documentation string waiting for
        // its verdict and no here-document about to begin.
        if (quick_ && mode_ == TMode::Code && !lineRules_ && !docPending_ && !heredocPending_) {
            atTrigger = SkipPlainCode(p, end);
            if (p == end) break;
        }
        const char* q = p;
        if (!atTrigger) {
            const TByteSet* stops;
            switch (mode_) {
            case TMode::Code:
                stops = &syntax_->CodeStops();
                break;
            case TMode::LineComment:
                stops = &syntax_->LineCommentStops();
                break;
            case TMode::Block:
                stops = &syntax_->BlockStops(index_);
                break;
            case TMode::String:
                stops = &syntax_->StringStops(index_);
                break;
            default:
                stops = &syntax_->LineEndStops();
                break;
            }
            q = stops->Find(p, end);
            // What the bytes before the stop are.
            switch (mode_) {
            // The flags are tested before the bytes: once a flag is set for the line, more text
            // cannot change it and need not be read. Inside a documentation string docText_ takes
            // the place of code_, since its lines are counted later.
            case TMode::Code:
            case TMode::Heredoc:
            case TMode::Plain:
                if (!code_ && HasNonBlank(p, q)) MarkCode();
                break;
            case TMode::String:
                if ((docOpen_ ? !docText_ : !code_) && HasNonBlank(p, q)) MarkText();
                break;
            default:
                if (!comment_ && HasNonBlank(p, q)) comment_ = true;
                break;
            }
        }
        if (q == end) return end;
        // A stop this close to the end of an unfinished piece may be a mark cut in two. It is
        // returned unread and met again once more bytes have come; the flags set for the bytes
        // before it do no harm when set twice.
        if (!final && q >= limit) return q;
        const char c = *q;
        if (c == '\n') {
            EndLine();
            p = q + 1;
            atLineStart_ = true;
            continue;
        }
        // The second byte of a Shift_JIS pair is no mark.
        if (c >= 0x40 && q > scanBegin_ && static_cast<unsigned char>(q[-1]) >= 0x80 &&
            IsSecondOfPair(q, end)) {
            p = q + 1;
            continue;
        }
        // Tested before the mode's handler, since the end tag closes the element even inside a
        // string or comment of the embedded language. LeavePart goes first: it may leave a
        // documentation string pending, which MarkCode then settles as code, the tag being code on
        // that line.
        if (part_ == TPart::Element && c == syntax_->Extra() && EndTagAt(q, end)) {
            LeavePart();
            MarkCode();
            p = q + endTag_.size();
            continue;
        }
        switch (mode_) {
        case TMode::Code:
            p = AtTrigger(q, end);
            break;
        case TMode::LineComment:
            p = LineCommentStop(q, end);
            break;
        case TMode::Block:
            p = InBlock(q, end);
            break;
        case TMode::String:
            p = InString(q, end);
            break;
        case TMode::Prose:
            comment_ = true;
            p = q + 1;
            break;
        default:
            MarkCode();
            p = q + 1;
            break;
        }
    }
    return end;
}

namespace {

// The bytes the plain-code skip looks at at once.
constexpr int Window = 64;

// Whether a backslash, carriage returns aside, ends the bytes [from, lf).
bool EndsInBackslash(const char* from, const char* lf) {
    while (lf > from && lf[-1] == '\r')
        --lf;
    return lf > from && lf[-1] == '\\';
}

} // namespace

// Where a quick string form opened by the quote at q closes, past its close;
// none where the exact scan must tell: it goes on past its line or the bytes,
// a backslash escapes a line end or may be a Shift_JIS second byte, or a
// marker that needs the byte before the quote may open there.
const char* TGenericMachine::QuickStringEnd(const char* q, const char* end, bool backslash) const {
    // In R"(a"b)" or r#"a"b"# the byte before the quote changes where the literal ends, so such
    // quotes go to OpenString.
    if (q > scanBegin_ && (IsWordByte(q[-1]) || q[-1] == '#')) return nullptr;
    const char quote = *q;
    // At the byte after an escape; none where the exact scan must tell.
    const auto escape = [end](const char* x) -> const char* {
        // Reading x[-1] is in range, as the opening quote stands before x at the least. A carriage
        // return after the backslash counts as an escaped line end, for a line feed may follow it.
        if (static_cast<unsigned char>(x[-1]) >= 0x80 || end - x < 2 || x[1] == '\n' ||
            x[1] == '\r')
            return nullptr;
        return x + 2;
    };
    const char* x = q + 1;
#if defined(__SSE2__)
    // Sixteen bytes at a time, an escape taken within them.
    const __m128i vq = _mm_set1_epi8(quote), lf = _mm_set1_epi8('\n');
    // Without escapes this repeats the line feed, so the comparison adds no further stops and the
    // loop needs no second form.
    const __m128i vb = _mm_set1_epi8(backslash ? '\\' : '\n');
    while (end - x >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, vq), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, lf))));
        const char* from = x + 16;
        while (m != 0) {
            const int i = std::countr_zero(m);
            const char c = x[i];
            if (c == quote) return x + i + 1;
            if (c == '\n') return nullptr;
            // An escape at byte 15 gives x + 17, past this block. The next block then starts
            // there, so the escaped byte is not mistaken for the closing quote.
            from = escape(x + i);
            if (from == nullptr) return nullptr;
            // Clears the backslash and the byte it escapes: with the backslash at 3, (4 << 3) - 1
            // is 31, which drops bits 0 to 4.
            m &= ~((4u << i) - 1);
        }
        x = std::max(from, x + 16);
    }
#endif
    // Reads what the blocks left over, or the whole string in a build without SSE2. The same rules
    // apply, so both ways give the same answer.
    for (;;) {
        x = backslash ? FindAny(x, end, quote, '\\', '\n', '\n') : FindEither(x, end, quote, '\n');
        if (x == end || *x == '\n') return nullptr;
        if (*x == quote) return x + 1;
        x = escape(x);
        if (x == nullptr) return nullptr;
    }
}

namespace {

#if defined(__SSE2__)

// The first a right before b in [p, end), or end.
const char* FindPair(const char* p, const char* end, char a, char b) {
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    // Needs 17 bytes because the second load starts one byte later. For the same reason a pair
    // lying across two steps, at bytes 15 and 16, is found in the first of them.
    for (; end - p >= 17; p += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const int mask =
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(first, va), _mm_cmpeq_epi8(second, vb)));
        if (mask != 0) return p + std::countr_zero(static_cast<unsigned>(mask));
    }
    for (; end - p >= 2; ++p) {
        if (p[0] == a && p[1] == b) return p;
    }
    return end;
}

// Bit i of the mask is a blank at byte i of v: " " or a byte from tab to
// carriage return (a line feed among them is told apart by its own mask).
int BlankMask(__m128i v) {
    // Subtracting the tab maps bytes 9 to 13 onto 0 to 4, and bytes below wrap to large values.
    // Equality with the minimum of 4 is then an unsigned "at most 4", a comparison SSE2 lacks:
    // 0x0B gives 2, a blank; 0x08 gives 255, none.
    const __m128i fromTab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
    return _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                     _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8(4)), fromTab)));
}

// The lines that end in some bytes: how many, how many of them but the first
// hold a byte that is no blank, and the last one's line feed.
struct TLineTally {
    int64_t Lines = 0, Inner = 0;
    const char* Last = nullptr;
};

// Of the bytes [x, to), those before end are readable.
TLineTally TallyLines(const char* x, const char* to, const char* end) {
    TLineTally t;
    int64_t withText = 0;
    bool text = true; // since the last line feed; the first line's is not counted
    const __m128i lf = _mm_set1_epi8('\n');
    for (; to > x && end - x >= 16; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
        // The load may reach past to, as long as it stays before end, so the surplus bits are
        // masked off: with 5 bytes left the mask is 0x1F.
        const uint64_t valid = to - x >= 16 ? 0xFFFF : (uint64_t{1} << (to - x)) - 1;
        const auto ends = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))) & valid;
        const uint64_t texts = ~(static_cast<uint64_t>(BlankMask(v)) | ends) & valid;
        if (ends == 0) {
            text = text || texts != 0;
            continue;
        }
        // The lowest line feed here may end a line whose text stood in an earlier step, so it is
        // added where text is set. Joining the bits before popcount keeps a line with text on both
        // sides from counting twice.
        withText +=
            std::popcount(LinesWithText(texts, ends) | (ends & (0 - ends) & (0 - uint64_t{text})));
        t.Lines += std::popcount(ends);
        const int last = 63 - std::countl_zero(ends);
        t.Last = x + last;
        // Only what follows the last line feed belongs to the line that is still open.
        text = (texts >> last) > 1;
    }
    // The last step may have gone past to, and the byte loop must then find nothing left.
    x = std::min(x, to);
    for (; x < to; ++x) {
        if (*x == '\n') {
            ++t.Lines;
            withText += text;
            text = false;
            t.Last = x;
        } else if (!IsBlankByte(*x)) {
            text = true;
        }
    }
    // The first line was taken as having text and is removed again. For "a\n\nb\n" there are 3
    // lines, 2 of them counted as having text, so Inner is 1.
    t.Inner = t.Lines > 0 ? withText - 1 : 0;
    return t;
}

#endif

} // namespace

// Moves p over code in 64-byte windows and counts the lines on the way. True means that p stands
// on a trigger the exact scan has to decide. False means that the windows ran out or stopped
// short; mode_ may then be a comment or a string that the last window ended in. Without SSE2 it
// leaves p where it is.
bool TGenericMachine::SkipPlainCode(const char*& p, const char* end) {
    bool atTrigger = false;
#if defined(__SSE2__)
    const TByteSet& triggers = syntax_->CodeTriggers();
    if (!triggers.Empty() && !triggers.Wide()) return false;
    const bool anyTrigger = !triggers.Empty();
#if defined(__AVX2__)
    // Where the processor has them, 32 bytes at a time.
    const std::array<char, 8>& list = syntax_->TriggerList();
    __m256i want[8];
    for (std::size_t i = 0; i < list.size(); ++i)
        want[i] = _mm256_set1_epi8(list[i]);
    // With four triggers or fewer, the last four comparisons are left out of each step.
    const bool few = syntax_->TriggerCount() <= 4;
    const __m256i lf = _mm256_set1_epi8('\n');
    // The masks of the window's bytes: line feeds and blanks, and triggers.
    const auto lineMasks = [&](const char* at, uint64_t& ends, uint64_t& blank) {
        ends = blank = 0;
        for (int i = 0; i < Window; i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
            // The cast to uint32_t comes before the widening: the mask is an int, and with byte 31
            // set its sign would otherwise fill the upper half of the 64 bits.
            ends |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)))}
                    << i;
            const __m256i fromTab = _mm256_sub_epi8(v, _mm256_set1_epi8('\t'));
            const __m256i b = _mm256_or_si256(
                _mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                _mm256_cmpeq_epi8(_mm256_min_epu8(fromTab, _mm256_set1_epi8(4)), fromTab));
            blank |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(b))} << i;
        }
    };
    const auto stopMask = [&](const char* at) {
        uint64_t stop = 0;
        for (int i = 0; anyTrigger && i < Window; i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
            __m256i t = _mm256_or_si256(
                _mm256_or_si256(_mm256_cmpeq_epi8(v, want[0]), _mm256_cmpeq_epi8(v, want[1])),
                _mm256_or_si256(_mm256_cmpeq_epi8(v, want[2]), _mm256_cmpeq_epi8(v, want[3])));
            if (!few)
                t = _mm256_or_si256(
                    t, _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, want[4]),
                                                       _mm256_cmpeq_epi8(v, want[5])),
                                       _mm256_or_si256(_mm256_cmpeq_epi8(v, want[6]),
                                                       _mm256_cmpeq_epi8(v, want[7]))));
            stop |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(t))} << i;
        }
        return stop;
    };
    const auto matches = [](const char* at, char c) {
        const __m256i v = _mm256_set1_epi8(c);
        uint64_t bits = 0;
        for (int i = 0; i < Window; i += 32) {
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
            bits |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, v)))}
                    << i;
        }
        return bits;
    };
#else
    const __m128i lf = _mm_set1_epi8('\n');
    // The masks of the window's bytes: line feeds and blanks, and triggers.
    const auto lineMasks = [&](const char* at, uint64_t& ends, uint64_t& blank) {
        ends = blank = 0;
        for (int i = 0; i < Window; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
            ends |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))} << i;
            blank |= uint64_t{static_cast<uint16_t>(BlankMask(v))} << i;
        }
    };
    const auto stopMask = [&](const char* at) {
        uint64_t stop = 0;
        for (int i = 0; anyTrigger && i < Window; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
            stop |= uint64_t{static_cast<uint16_t>(triggers.Matches(v))} << i;
        }
        return stop;
    };
    const auto matches = [](const char* at, char c) {
        const __m128i v = _mm_set1_epi8(c);
        uint64_t bits = 0;
        for (int i = 0; i < Window; i += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
            bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, v)))} << i;
        }
        return bits;
    };
#endif
    // The quick markers (TCompiledSyntax::QuickLineComment): bit i of a mark
    // mask is a marker starting at byte i; a marker at the window's last byte
    // cannot be told from its bytes and is left to the scan.
    const std::string_view line = syntax_->QuickLineComment();
    const std::string_view open = syntax_->QuickBlockOpen(), close = syntax_->QuickBlockClose();
    // For "//" at bytes 5 and 6, the first test gives bits 5 and 6 and the shifted second one bits
    // 4 and 5, so only bit 5 stays: the marker's start.
    const auto marks = [&matches](const char* at, std::string_view marker) {
        const uint64_t first = matches(at, marker[0]);
        if (marker.size() == 1) return first;
        return first & (matches(at, marker[1]) >> 1) & (~uint64_t{0} >> 1);
    };
    const bool continuation = syntax_->Syntax().LineContinuation;
    // Kept in registers for the loop.
    TWindowLines lines{code_, comment_, 0, 0, lineStart_};
    // Whole windows classified at once where the syntax allows; they may end
    // in a literal or comment, which the next window starts in.
    const TWindowSpeculation& speculation = syntax_->Speculation();
    TSpeculationState guess;
    // The byte before p may be read only inside this buffer; at its beginning no prefix is
    // assumed.
    guess.Before = p > scanBegin_ && speculation.IsPrefix(p[-1]);
    int64_t speculated = 0, windows = 0;
    while (end - p >= Window) {
        if (speculation.Usable()) {
            const int64_t taken = speculation.Run(p, end, guess, lines);
            speculated += taken;
            windows += taken;
            // Run may have used up the windows, and the exact path below loads 64 bytes as well.
            if (end - p < Window) break;
        }
        uint64_t lineEnds, blank;
        lineMasks(p, lineEnds, blank);
        const uint64_t text = ~blank; // blanks hold the line feeds
        // The window's bytes in comments, their markers too; the rest is code.
        uint64_t commented = 0;
        // Reads commented by reference, so the comments found so far have to be entered before the
        // call. Each way out of the trigger loop below calls it once, which keeps bytes from being
        // counted twice.
        const auto countLines = [&](uint64_t bits) {
            lines.Count(p, text, lineEnds, commented, bits);
        };
        ++windows;
        // The exact path starts windows in code only, past any marker.
        if (!guess.InCode() || guess.Skip != 0) break;
        const uint64_t stop = stopMask(p);
        uint64_t lineMarks = 0, openMarks = 0, closeMarks = 0;
        bool marked = false;
        const char* next = nullptr; // where a comment or string past these bytes ended
        // The triggers, one at a time: each quick marker's bytes are taken
        // from those still live.
        for (uint64_t live = ~uint64_t{0};;) {
            // live holds the bytes not yet explained. A trigger inside a comment or string that
            // was just read is masked out, so a quote in a comment opens nothing.
            const uint64_t stops = stop & live;
            if (stops == 0) {
                countLines(~uint64_t{0});
                break;
            }
            const int at = std::countr_zero(stops);
            const uint64_t bit = uint64_t{1} << at;
            const uint8_t kind = syntax_->QuickAt(p[at]);
            // The marker masks cost several comparisons per byte, so they are made at the first
            // trigger that can need them and then kept for the window.
            if (!marked &&
                (kind & (TCompiledSyntax::QuickLine | TCompiledSyntax::QuickOpen)) != 0) {
                if (!line.empty()) lineMarks = marks(p, line);
                if (!open.empty()) {
                    openMarks = marks(p, open);
                    closeMarks = marks(p, close);
                }
                marked = true;
            }
            const uint64_t from = ~(bit - 1);         // the trigger and the bytes after it
            // For a trigger at byte 63 the shift gives 0, and the mask comes out empty as it
            // should.
            const uint64_t after = ~((bit << 1) - 1); // the bytes after the trigger
            if ((lineMarks & bit) != 0) {
                // A line comment to the line feed, in these bytes or after.
                const char* lf = p + std::countr_zero(lineEnds & after);
                // The line feed may lie far behind the window; the bytes up to it are comment and
                // are not looked at again.
                if ((lineEnds & after) == 0) lf = FindByte(p + at + line.size(), end, '\n');
                // When the text ends first, or a backslash carries the comment on to the next
                // line, no shortcut applies: the code falls through and leaves the trigger to the
                // exact scan.
                if (lf != end && !(continuation && EndsInBackslash(p + at + line.size(), lf))) {
                    if (lf - p < Window) {
                        // With "//" at byte 10 and the line feed at 20, bits 10 to 19 become
                        // comment and live starts at 21. The line feed itself is left out so that
                        // Count still ends the line there.
                        commented |= from & ((uint64_t{1} << (lf - p)) - 1);
                        live = ~((uint64_t{2} << (lf - p)) - 1);
                        continue;
                    }
                    commented |= from;
                    countLines(~uint64_t{0});
                    // The line feed lies outside the window, so Count cannot see it and the line
                    // is closed by hand: executable if code stood on it, otherwise a comment line.
                    lines.Executable += lines.Code;
                    lines.Comments += !lines.Code;
                    lines.Code = lines.Comment = false;
                    lines.LineStart = lf + 1;
                    next = lf + 1;
                    break;
                }
            }
            const uint64_t closes = closeMarks & ~((bit << 2) - 1);
            if ((openMarks & bit) != 0 && closes != 0) {
                // A block comment closed in these bytes, on its line or after.
                const uint64_t through = (uint64_t{4} << std::countr_zero(closes)) - 1;
                commented |= from & through;
                live = ~through;
                continue;
            }
            if ((openMarks & bit) != 0) {
                // One that goes on past these bytes: the lines it holds are
                // comment lines, blank ones none.
                const char* const x = FindPair(p + at + 2, end, close[0], close[1]);
                if (x != end) {
                    // Only the bytes before the opener are counted as a window; TallyLines takes
                    // care of the lines that end inside the comment.
                    countLines(bit - 1);
                    const TLineTally t = TallyLines(p + at + 2, x, end);
                    if (t.Lines > 0) {
                        lines.Executable += lines.Code;
                        lines.Comments += !lines.Code + t.Inner;
                        lines.Code = false;
                        lines.LineStart = t.Last + 1;
                    }
                    // The close stands on the line now open, so that line has a comment. If no
                    // line feed was passed, its Code flag stays as it was.
                    lines.Comment = true;
                    next = x + 2;
                    break;
                }
            }
            if ((kind & TCompiledSyntax::QuickString) != 0) {
                // A string closed on its line: code, read through here.
                const char* const x =
                    QuickStringEnd(p + at, end, (kind & TCompiledSyntax::QuickEscape) != 0);
                if (x != nullptr) {
                    if (x - p < Window) {
                        // The string's bytes are not added to commented, so they count as code;
                        // only its triggers are masked out.
                        live = ~((uint64_t{1} << (x - p)) - 1);
                        continue;
                    }
                    countLines(~uint64_t{0});
                    next = x;
                    break;
                }
            }
            // No shortcut fitted. The bytes before the trigger are counted, and the trigger itself
            // goes to AtTrigger with the line state written back below.
            countLines(bit - 1);
            p += at;
            atTrigger = true;
            break;
        }
        if (atTrigger) break;
        p = next != nullptr ? next : p + Window;
        guess.Before = speculation.IsPrefix(p[-1]);
    }
    // The last window ended on a marker's first byte: its second is read;
    // or on an escape in a literal: the exact scan reads it again.
    p += guess.Skip;
    p -= guess.Escaped;
    if (!guess.InCode()) {
        // The exact scan goes on in the literal or comment the last window ended in.
        if (guess.InBlock != 0) {
            mode_ = TMode::Block;
            index_ = speculation.BlockIndex();
            // Matches the depth OpensAt sets for an opener, so that the first close brings InBlock
            // down to zero.
            depth_ = 1;
        } else if (guess.InLine != 0) {
            mode_ = TMode::LineComment;
        } else {
            mode_ = TMode::String;
            index_ = speculation.StringForm(guess.InString[0] != 0 ? 0 : 1);
        }
    }
    speculated_ += speculated;
    windows_ += windows;
    // The members were stale while the loop kept its own copies. They have to be written back
    // before the exact scan goes on with the same line.
    code_ = lines.Code;
    comment_ = lines.Comment;
    counts_.Executable += lines.Executable;
    counts_.Comment += lines.Comments;
    if (lines.LineStart != lineStart_) {
        // codeFrom_ moves along with the line start, so a marker that looks back cannot take bytes
        // of an earlier line.
        lineStart_ = codeFrom_ = lines.LineStart;
        // The bytes may end at the line feed: the next bytes start a line.
        atLineStart_ = lines.LineStart == end;
    }
#endif
    return atTrigger;
}

const char* TGenericMachine::StartLine(const char* p, const char* end) {
    if (hostSyntax_.Embedding == TEmbedding::Markdown) {
        if (part_ == TPart::Fence) {
            // A closing fence ends the part before its line is judged, so the fence line itself is
            // a comment line of the Markdown text.
            if (FenceClosesAt(p, end)) {
                LeavePart();
                comment_ = true;
            }
        } else if (mode_ == TMode::Prose && FenceOpensAt(p, end)) {
            comment_ = true;
        }
    }
    // Read only now, as LeavePart above may have changed syntax_.
    const TSyntax& syntax = syntax_->Syntax();
    const char* const first = SkipBlanks(p, end);
    // Blanks to the end of a long line's piece: the line's start is not yet
    // over, and its first column is behind.
    const bool continued = blankLine_;
    blankLine_ = first == end && !final_;
    if (blankLine_) {
        // The next piece comes back here with continued set, so that marks allowed after blanks
        // are still found while marks bound to a fixed column are not.
        atLineStart_ = true;
        return end;
    }
    switch (mode_) {
    case TMode::Heredoc:
        // The terminator's line is still read as code; heredocEnds_ takes effect when that line
        // ends.
        heredocEnds_ = !continued && HeredocEndsAt(p, end);
        return p;
    case TMode::Code:
        for (const TOpener& o : syntax_->LineStartOpeners()) {
            const bool lineComment = o.Kind == TOpenKind::LineComment;
            const TMarkPlace place = lineComment ? syntax.LineComments[o.Index].Place
                                                 : syntax.BlockComments[o.Index].Place;
            const char* at = first;
            if (place == TMarkPlace::FirstColumn) {
                if (continued) continue;
                const int column = lineComment ? syntax.LineComments[o.Index].Column : 0;
                // Skips a line too short for the column: with column 6 and "ab\n" the search stops
                // at the line feed at 2, not at 6. For column 0 both sides are p.
                if (LineEndFrom(p, std::min(end, p + column)) != p + column) continue;
                at = p + column;
            }
            const bool noCase = lineComment && syntax.LineComments[o.Index].NoCase;
            if (!BytesAre(at, end, o.Marker, noCase)) continue;
            const char* const after = at + o.Marker.size();
            if (lineComment) {
                if (syntax.LineComments[o.Index].BlankAfter && after < end &&
                    !IsBlankByte(*after) && *after != '\n')
                    continue;
                mode_ = TMode::LineComment;
            } else {
                if (syntax.BlockComments[o.Index].LetterAfterOpen &&
                    (after == end || !IsLetter(*after)))
                    continue;
                mode_ = TMode::Block;
                index_ = o.Index;
                depth_ = 1;
            }
            comment_ = true;
            return after;
        }
        return p;
    case TMode::Block: {
        const TBlockComment& b = syntax.BlockComments[static_cast<std::size_t>(index_)];
        // Only closes bound to a line's start are handled here; for the others InBlock looks
        // within the line.
        if (b.Place != TMarkPlace::LineStart && b.Place != TMarkPlace::FirstColumn) return p;
        if (b.Place == TMarkPlace::FirstColumn && continued) return p;
        const char* const at = b.Place == TMarkPlace::FirstColumn ? p : first;
        if (!BytesAre(at, end, b.Close)) return p;
        comment_ = true;
        depth_ = 0;
        // With ToLineEnd the text after the close is still comment, which the line-comment mode
        // reads until EndLine returns to code.
        mode_ = b.ToLineEnd ? TMode::LineComment : TMode::Code;
        return at + b.Close.size();
    }
    default:
        return p;
    }
}

const char* TGenericMachine::AtTrigger(const char* q, const char* end) {
    // Elements are looked for only in the host text itself, not inside an element already open,
    // where syntax_ differs from host_.
    if (*q == '<' && syntax_ == host_ && host_->Extra() == '<') {
        if (const char* after = ElementAt(q, end)) return after;
    }
    // The first opener that fits wins, so their order matters where one marker begins another. If
    // none fits, the byte is plain code.
    for (const TOpener& o : syntax_->OpenersAt(*q)) {
        const char* after = nullptr;
        if (OpensAt(o, q, end, after)) return after;
    }
    MarkCode();
    return q + 1;
}

bool TGenericMachine::OpensAt(const TOpener& o, const char* q, const char* end,
                              const char*& after) {
    // On success, after is where reading goes on and the line's flags are set. On failure mode_
    // and the flags are unchanged, so that AtTrigger can try the next opener.
    const TSyntax& syntax = syntax_->Syntax();
    const char* const start = q - o.Before;
    // The trigger need not be the marker's first byte: Before says how many marker bytes precede
    // it. Those bytes must not belong to an earlier line or to a comment or literal that has just
    // closed.
    if (start < codeFrom_) return false;
    if (o.Kind == TOpenKind::Heredoc) return HeredocAt(q, end, after);
    // A hash-fenced string has no fixed marker, as the number of hashes varies, so OpenString
    // looks backwards from the quote instead of comparing a text.
    if (o.Kind == TOpenKind::String && syntax.Strings[o.Index].Fence == TFence::Hashes) {
        after = OpenString(o.Index, q, q, end);
        return after != nullptr;
    }
    const bool noCase = o.Kind == TOpenKind::LineComment && syntax.LineComments[o.Index].NoCase;
    if (!BytesAre(start, end, o.Marker, noCase)) return false;
    const char* const markEnd = start + o.Marker.size();
    switch (o.Kind) {
    case TOpenKind::LineComment: {
        const TLineComment& c = syntax.LineComments[o.Index];
        if (c.Place == TMarkPlace::WordStart && !WordStartAt(start)) return false;
        if (start > scanBegin_ && c.NotAfter.find(start[-1]) != std::string_view::npos)
            return false;
        if (c.BlankAfter && markEnd < end && !IsBlankByte(*markEnd) && *markEnd != '\n')
            return false;
        comment_ = true;
        mode_ = TMode::LineComment;
        after = markEnd;
        // Most line comments end at their line's end: straight there.
        if (!syntax.LineContinuation && part_ != TPart::Element) {
            const char* const lf = FindByte(markEnd, end, '\n');
            if (lf != end) {
                EndLine();
                atLineStart_ = true;
                after = lf + 1;
            }
        }
        return true;
    }
    case TOpenKind::Block: {
        const TBlockComment& b = syntax.BlockComments[o.Index];
        if (b.Place == TMarkPlace::WordStart && !WordStartAt(start)) return false;
        if (b.LetterAfterOpen && (markEnd == end || !IsLetter(*markEnd))) return false;
        const char* x = markEnd;
        if (b.Fence == TFence::Equals) {
            x = EqualsOpenAt(markEnd, end);
            if (x == nullptr) return false;
        }
        // A documentation form widens a plainer one with the same close: its
        // close may begin inside it ("/**/" is closed).
        for (const TBlockComment& plain : syntax.BlockComments) {
            if (plain.Open.size() < b.Open.size() && !plain.Open.empty() &&
                b.Open.starts_with(plain.Open) && plain.Close == b.Close)
                x = std::min(x, start + plain.Open.size());
        }
        comment_ = true;
        mode_ = TMode::Block;
        index_ = o.Index;
        depth_ = 1;
        after = x;
        return true;
    }
    case TOpenKind::String:
        after = OpenString(o.Index, q, start, end);
        return after != nullptr;
    case TOpenKind::Heredoc:
        break;
    }
    return false;
}

const char* TGenericMachine::OpenString(int form, const char* q, const char* start,
                                        const char* end) {
    // Returns where the string's text starts, or none if the marker opens no string here. A Short
    // form is read to its close at once, so mode_ stays Code and the result is the place after the
    // close.
    const TStringForm& s = syntax_->Syntax().Strings[static_cast<std::size_t>(form)];
    const char* body = start + s.Open.size();
    switch (s.Fence) {
    case TFence::None:
        break;
    case TFence::Hashes: {
        // Found at the quote: the hashes and the prefix stand before it.
        const char* x = q;
        while (x > codeFrom_ && x[-1] == '#')
            --x;
        // For r#" with Open "r", x stops at the "#", hashes is 1 and start becomes the "r". The
        // count is kept in fence_, and InString asks for the same number after a closing quote.
        const auto hashes = static_cast<int>(q - x);
        start = x - s.Open.size();
        if (start < codeFrom_ || !BytesAre(start, end, s.Open)) return nullptr;
        // Neither prefix nor hash makes this an ordinary quote, which is left to another form.
        if (s.Open.empty() && hashes == 0) return nullptr;
        fence_ = hashes;
        body = q + 1;
        break;
    }
    case TFence::Delimiter: {
        const char* x = body;
        while (x < end && x - body < 16 && *x != '(' && !IsBlankByte(*x) && *x != ')' &&
               *x != '\\' && *x != '"' && *x != '\n')
            ++x;
        // The loop stops after 16 bytes, so a longer delimiter fails here, as does one holding a
        // blank, a quote, a backslash or a ")".
        if (x == end || *x != '(') return nullptr;
        delimiter_.assign(body, x);
        body = x + 1;
        break;
    }
    case TFence::Quotes: {
        const char* x = q;
        while (x < end && *x == '"')
            ++x;
        if (x - q < static_cast<std::ptrdiff_t>(s.Open.size())) return nullptr;
        // The whole run is the fence: opened by four quotes, the string does not close at three.
        fence_ = static_cast<int>(x - q);
        body = x;
        break;
    }
    case TFence::Equals:
        body = EqualsOpenAt(body, end);
        if (body == nullptr) return nullptr;
        break;
    }
    // Tested only after the switch, because the hash case moves start back to the prefix.
    if (s.NotAfterWord && start > scanBegin_ && IsWordByte(start[-1])) return nullptr;
    if (s.Short) {
        // One character or one escape, then the close; else the quote is code.
        const char* x = body;
        if (x == end || *x == '\n') return nullptr;
        if (*x == '\\' && s.Escape == TEscape::Backslash) {
            if (end - x < 2 || x[1] == '\n') return nullptr;
            for (x += 2; x < end && x < body + 16 && *x != '\n'; ++x) {
                if (BytesAre(x, end, s.Close)) break;
            }
        } else {
            x += CharBytes(x, end);
        }
        if (!BytesAre(x, end, s.Close)) return nullptr;
        MarkCode();
        return x + s.Close.size();
    }
    // A documentation string stands alone: only blanks, and a string prefix
    // of a letter or two, before it on its line.
    bool doc = false;
    // With lineStart_ null, what stands before the quotes is unknown, so the string counts as
    // code. A comment or another documentation string earlier on the line also means that it does
    // not stand alone.
    if (s.DocAlone && lineStart_ != nullptr && !comment_ && !docPending_) {
        const char* x = start;
        for (int letters = 0; x > lineStart_ && IsLetter(x[-1]) && letters < 2; ++letters)
            --x;
        doc = !HasNonBlank(lineStart_, x);
    }
    if (doc) {
        // The prefix letters were passed as code before the quotes were reached. They belong to
        // the documentation string, so the flag they set is taken back.
        code_ = false;
        docOpen_ = docText_ = true;
        docLines_ = 0;
    } else {
        MarkCode();
    }
    mode_ = TMode::String;
    index_ = form;
    return body;
}

// An escape at q before the line's end: the line ends, and what was open on
// it (a literal, a comment) goes on on the next. Where the next line starts,
// or none when no line end follows.
const char* TGenericMachine::ContinuedAt(const char* q, const char* end) {
    const char* x = q + 1;
    while (x < end && *x == '\r')
        ++x;
    if (x == end || *x != '\n') return nullptr;
    // EndLine puts line comments and one-line strings back to code. Saving and restoring the mode
    // is what keeps them open on the next line.
    const TMode mode = mode_;
    EndLine();
    mode_ = mode;
    atLineStart_ = true;
    return x + 1;
}

// After a long bracket's "[" (and its "=" run), where its text starts, the
// run kept in fence_; none when no "[" follows the run.
const char* TGenericMachine::EqualsOpenAt(const char* x, const char* end) {
    const char* const run = x;
    // For "[==[" the caller passes the byte after the first "[", the run is 2 and the text starts
    // after the second "[". A run longer than MaxWord opens nothing.
    while (x < end && *x == '=' && x - run < static_cast<std::ptrdiff_t>(MaxWord))
        ++x;
    if (x == end || *x != '[') return nullptr;
    fence_ = static_cast<int>(x - run);
    return x + 1;
}

// Where a long bracket's close ("]", as many "=" as its open, "]") at q ends,
// or none.
const char* TGenericMachine::EqualsCloseAt(const char* q, const char* end) const {
    const char* x = q + 1;
    while (x < end && *x == '=' && x - q <= fence_)
        ++x;
    // With fence_ 2, "]==]" closes. "]===]" does not, as the loop stops after two "=" and the next
    // byte is another "=".
    return x - q - 1 == fence_ && x < end && *x == ']' ? x + 1 : nullptr;
}

const char* TGenericMachine::InString(const char* q, const char* end) {
    const TStringForm& s = syntax_->Syntax().Strings[static_cast<std::size_t>(index_)];
    MarkText();
    if ((*q == '\\' && s.Escape == TEscape::Backslash) ||
        (*q == '`' && s.Escape == TEscape::Backtick)) {
        if (const char* next = ContinuedAt(q, end)) return next;
        // Steps over the escaped byte too, so an escaped quote is not tested as a close.
        return std::min(q + 2, end);
    }
    if (*q != s.Close[0]) return q + 1;
    const char* close = nullptr;
    switch (s.Fence) {
    case TFence::None:
        if (BytesAre(q, end, s.Close)) close = q + s.Close.size();
        break;
    case TFence::Hashes: {
        const char* x = q + 1;
        while (x < end && *x == '#' && x - q <= fence_)
            ++x;
        if (x - q - 1 == fence_) close = x;
        break;
    }
    case TFence::Delimiter:
        // With the delimiter "xy" the close is )xy" and takes four bytes, hence 2 plus the
        // delimiter's length.
        if (BytesAre(q + 1, end, delimiter_) && BytesAre(q + 1 + delimiter_.size(), end, "\""))
            close = q + 2 + delimiter_.size();
        break;
    case TFence::Quotes: {
        const char* x = q;
        // The whole run is taken: with a fence of 3, four quotes close the string and the extra
        // one belongs to it. A shorter run is text and is skipped at once.
        while (x < end && *x == '"')
            ++x;
        if (x - q >= fence_)
            close = x;
        else
            return x;
        break;
    }
    case TFence::Equals:
        close = EqualsCloseAt(q, end);
        break;
    }
    if (close == nullptr) return q + 1;
    // In 'it''s' the first quote of the pair looks like a close, but the second makes both of them
    // text and the string goes on.
    if (s.Escape == TEscape::Doubled && BytesAre(close, end, s.Close))
        return close + s.Close.size();
    mode_ = TMode::Code;
    // What follows may not use bytes of the closed literal as its prefix or as the first part of
    // its marker.
    codeFrom_ = close;
    if (docOpen_) {
        docOpen_ = false;
        // Whether the string was documentation is settled by what else stands on this line:
        // MarkCode makes its lines code, the line's end makes them comments.
        docPending_ = true;
    }
    return close;
}

const char* TGenericMachine::InBlock(const char* q, const char* end) {
    const TBlockComment& b = syntax_->Syntax().BlockComments[static_cast<std::size_t>(index_)];
    comment_ = true;
    if (*q == b.Close[0]) {
        const char* close = nullptr;
        if (b.Fence == TFence::Equals) {
            close = EqualsCloseAt(q, end);
        } else if (BytesAre(q, end, b.Close)) {
            close = q + b.Close.size();
        }
        if (close != nullptr) {
            if (--depth_ == 0) {
                mode_ = b.ToLineEnd ? TMode::LineComment : TMode::Code;
                codeFrom_ = close;
            }
            return close;
        }
    }
    if (b.Nests) {
        // Any form of the comment opens a deeper one, "/*" inside "/**".
        for (const TBlockComment& inner : syntax_->Syntax().BlockComments) {
            if (inner.Nests && inner.Close == b.Close && !inner.Open.empty() &&
                BytesAre(q, end, inner.Open)) {
                ++depth_;
                return q + inner.Open.size();
            }
        }
    }
    return q + 1;
}

const char* TGenericMachine::LineCommentStop(const char* q, const char* end) {
    if (*q == '\\' && syntax_->Syntax().LineContinuation) {
        if (const char* next = ContinuedAt(q, end)) return next;
    }
    return q + 1;
}

bool TGenericMachine::HeredocAt(const char* q, const char* end, const char*& after) {
    // Reads the "<<" mark and its terminator word. The body begins on the next line, so mode_ is
    // left alone and the rest of this line is scanned as usual. False leaves the "<<" to be read
    // as an operator.
    const THeredoc kind = syntax_->Syntax().Heredoc;
    const char* x = q;
    if (kind == THeredoc::Php) {
        if (!BytesAre(x, end, "<<<")) return false;
        x = SkipBlanks(x + 3, end);
    } else {
        // Outside PHP three "<" are another operator, such as the shell's here-string. The test
        // below catches the same run from its second "<".
        if (!BytesAre(x, end, "<<") || BytesAre(x + 2, end, "<")) return false;
        if (x > codeFrom_ && x[-1] == '<') return false;
        x += 2;
    }
    bool indented = kind == THeredoc::Php;
    if (x < end && ((*x == '-' && (kind == THeredoc::Shell || kind == THeredoc::Ruby)) ||
                    (*x == '~' && (kind == THeredoc::Perl || kind == THeredoc::Ruby)))) {
        indented = true;
        ++x;
    }
    if (kind == THeredoc::Shell) x = SkipBlanks(x, end);
    if (kind == THeredoc::Perl && x < end && *x == ' ') {
        x = SkipBlanks(x, end);
        // After a blank only a quoted word is taken in Perl, as "1 << x" is a shift.
        if (x == end || (*x != '"' && *x != '\'')) return false;
    }
    if (x == end) return false;
    const char* word = x;
    const char* wordEnd = nullptr;
    if (*x == '\'' || *x == '"' || (*x == '`' && kind != THeredoc::Shell)) {
        const char quote = *x;
        word = x + 1;
        for (wordEnd = word; wordEnd < end && *wordEnd != quote && *wordEnd != '\n'; ++wordEnd) {
        }
        if (wordEnd == end || *wordEnd != quote) return false;
        x = wordEnd + 1;
    } else {
        // The shell's <<\EOF quotes its word with a backslash, which is not part of the
        // terminator.
        if (kind == THeredoc::Shell && *x == '\\') word = ++x;
        if (x == end || !(IsLetter(*x) || *x == '_')) return false;
        // "list <<item" appends in Ruby, so a bare word without "-" or "~" has to begin with a
        // capital letter.
        if (kind == THeredoc::Ruby && !indented && !(*x >= 'A' && *x <= 'Z')) return false;
        while (x < end && (IsWordByte(*x) || (kind == THeredoc::Shell && (*x == '-' || *x == '.'))))
            ++x;
        wordEnd = x;
    }
    if (wordEnd == word || static_cast<std::size_t>(wordEnd - word) > MaxWord) return false;
    delimiter_.assign(word, wordEnd);
    heredocPending_ = true;
    heredocIndented_ = indented;
    MarkCode();
    // In the shell line "cat <<-'END' | sort" the terminator is END, leading tabs are allowed
    // before it, and reading goes on at " | sort".
    after = x;
    return true;
}

bool TGenericMachine::HeredocEndsAt(const char* p, const char* end) const {
    const THeredoc kind = syntax_->Syntax().Heredoc;
    const char* x = p;
    if (heredocIndented_) {
        // The shell's "<<-" strips tabs only; the other kinds allow spaces too.
        while (x < end && (*x == '\t' || (kind != THeredoc::Shell && *x == ' ')))
            ++x;
    }
    if (!BytesAre(x, end, delimiter_)) return false;
    x += delimiter_.size();
    // PHP lets code follow the terminator, as in "END;", so only a longer word such as "ENDING" is
    // refused. The other kinds need the terminator alone on its line.
    if (kind == THeredoc::Php) return x == end || !IsWordByte(*x);
    while (x < end && *x == '\r')
        ++x;
    return x == end || *x == '\n';
}

const char* TGenericMachine::ElementAt(const char* q, const char* end) {
    const bool script = BytesAre(q, end, "<script", true);
    if (!script && !BytesAre(q, end, "<style", true)) return nullptr;
    const char* x = q + (script ? 7 : 6);
    // The name has to end here, or "<scripted>" would open a script.
    if (x < end && !IsBlankByte(*x) && *x != '>' && *x != '/' && *x != '\n') return nullptr;
    // The tag must close on its own line and within Margin bytes, the span a scan keeps readable
    // after a mark. Otherwise no part is opened.
    const char* const lineEnd = LineEndFrom(x, std::min(end, q + Margin));
    const void* found = std::memchr(x, '>', static_cast<std::size_t>(lineEnd - x));
    if (found == nullptr) return nullptr;
    const char* const close = static_cast<const char*>(found);
    MarkCode();
    // A self-closed tag has no content, so no part is entered and the host goes on.
    if (close[-1] == '/') return close + 1;
    const std::string_view tag(x, static_cast<std::size_t>(close - x));
    std::string_view lang;
    if (hostSyntax_.Embedding == TEmbedding::Vue) lang = AttributeValue(tag, "lang");
    std::string name;
    if (!lang.empty())
        name = Lowered(lang);
    else if (script)
        name = ScriptLanguage(AttributeValue(tag, "type"));
    else
        name = "css";
    // A name that resolve_ does not know gives null, and EnterPart then reads the element as plain
    // code.
    const TSyntax* sub = resolve_ && !name.empty() ? resolve_(name) : nullptr;
    part_ = TPart::Element;
    endTag_ = script ? "</script" : "</style";
    EnterPart(sub, '<');
    return close + 1;
}

bool TGenericMachine::EndTagAt(const char* q, const char* end) const {
    if (!BytesAre(q, end, endTag_, true)) return false;
    // The byte after the name decides, so "</scripted" does not end a script.
    const char* const x = q + endTag_.size();
    return x == end || *x == '>' || *x == '/' || *x == '\n' || IsBlankByte(*x);
}

bool TGenericMachine::FenceOpensAt(const char* p, const char* end) {
    const char* x = p;
    while (x < end && *x == ' ' && x - p < 3)
        ++x;
    if (x == end || (*x != '`' && *x != '~')) return false;
    const char fenceChar = *x;
    const char* const run = x;
    while (x < end && *x == fenceChar)
        ++x;
    const auto length = static_cast<int>(x - run);
    if (length < 3) return false;
    const char* const lineEnd = LineEndFrom(x, end);
    // Backquotes later on the line mean inline code such as ```a```, not a fence.
    if (fenceChar == '`' && std::memchr(x, '`', static_cast<std::size_t>(lineEnd - x)) != nullptr)
        return false;
    x = SkipBlanks(x, lineEnd);
    // Takes the language out of attribute forms too: "{.python}" gives "python", and "js,live"
    // gives "js" because the comma ends the word.
    while (x < lineEnd && (*x == '{' || *x == '.'))
        ++x;
    const char* word = x;
    while (x < lineEnd && !IsBlankByte(*x) && *x != '{' && *x != '}' && *x != ',' &&
           x - word < static_cast<std::ptrdiff_t>(MaxWord))
        ++x;
    const std::string name = Lowered(std::string_view(word, static_cast<std::size_t>(x - word)));
    pendingPart_ = resolve_ && !name.empty() ? resolve_(name) : nullptr;
    partPending_ = true;
    fenceChar_ = fenceChar;
    fenceLength_ = length;
    return true;
}

bool TGenericMachine::FenceClosesAt(const char* p, const char* end) const {
    const char* x = p;
    while (x < end && *x == ' ' && x - p < 3)
        ++x;
    const char* const run = x;
    while (x < end && *x == fenceChar_)
        ++x;
    // The run has to be at least as long as the opening one, so three backquotes inside a fence of
    // four are just its text. Only blanks may follow it.
    if (x - run < fenceLength_) return false;
    x = SkipBlanks(x, end);
    while (x < end && *x == '\r')
        ++x;
    return x == end || *x == '\n';
}

void TGenericMachine::EnterPart(const TSyntax* syntax, char extra) {
    syntax_ = &Compiled(syntax ? *syntax : NoRules, extra);
    // A part without a syntax is Plain: its lines with text are code. The callers set part_
    // themselves, and the comment depth and here-document state of the text before are dropped.
    mode_ = !syntax ? TMode::Plain : IsProse(*syntax) ? TMode::Prose : TMode::Code;
    lineRules_ = HasLineRules();
    depth_ = 0;
    heredocPending_ = heredocEnds_ = false;
}

void TGenericMachine::LeavePart() {
    // The language ended inside an open documentation string. Its lines are held as pending: after
    // an end tag MarkCode counts them as code, after a closing fence the line's end counts them as
    // comments.
    if (docOpen_) {
        docOpen_ = false;
        docPending_ = true;
    }
    syntax_ = host_;
    mode_ = IsProse(hostSyntax_) ? TMode::Prose : TMode::Code;
    lineRules_ = HasLineRules();
    part_ = TPart::None;
    depth_ = 0;
    heredocPending_ = heredocEnds_ = false;
}

bool TGenericMachine::IsSecondOfPair(const char* q, const char* end) const {
    const char* const lineBegin = lineStart_ ? lineStart_ : scanBegin_;
    const char* const lineEnd = LineEndFrom(q, end);
    // A line that is valid UTF-8 as a whole holds no Shift_JIS pairs.
    if (IsValidUtf8(std::string_view(lineBegin, static_cast<std::size_t>(lineEnd - lineBegin))))
        return false;
    // Pairs start afresh after a byte below 0x40, which is never a second byte.
    const char* x = q - 1;
    while (x > lineBegin && static_cast<unsigned char>(x[-1]) >= 0x40)
        --x;
    // Pairs have to be counted forwards, since a byte such as 83 can be first or second. In 83 5C
    // the 5C is a second byte; in 83 83 5C the first two make the pair and the 5C stands alone.
    while (x < q) {
        if (IsShiftJisLead(static_cast<unsigned char>(*x))) {
            if (x + 1 == q) return true;
            x += 2;
        } else {
            ++x;
        }
    }
    return false;
}

bool TGenericMachine::WordStartAt(const char* start) const {
    if (start == lineStart_) return true;
    // At the buffer's beginning the byte before is unknown, so no word start is claimed.
    if (start <= scanBegin_) return false;
    const char c = start[-1];
    // In "a;#b" the "#" begins a word, in "a#b" it does not.
    return IsBlankByte(c) || c == ';' || c == '&' || c == '|' || c == '(' || c == ')';
}

void TGenericMachine::MarkCode() {
    // Code after a closed documentation string, as the ".strip()" in """a""".strip(), shows that
    // the string was part of an expression, so its waiting lines become code first.
    if (docPending_) ResolveDoc(true);
    code_ = true;
}

void TGenericMachine::MarkText() {
    if (docOpen_)
        docText_ = true;
    else
        MarkCode();
}

void TGenericMachine::ResolveDoc(bool code) {
    if (code) {
        // docLines_ holds the finished lines only. The line still being read gets its flag here
        // and is counted when it ends.
        counts_.Executable += docLines_;
        code_ = true;
    } else {
        counts_.Comment += docLines_;
        comment_ = true;
    }
    docLines_ = 0;
    docPending_ = false;
}

void TGenericMachine::EndLine() {
    // These states are rare, so the common line end below stays short.
    if (docPending_ || docOpen_ || heredocEnds_ || heredocPending_ || partPending_) {
        EndLineWithRules();
        return;
    }
    // The flags are added as 0 or 1. A line with both code and comment counts as executable only,
    // and a line with neither is not counted.
    counts_.Executable += code_;
    counts_.Comment += !code_ && comment_;
    code_ = comment_ = false;
    if (mode_ == TMode::LineComment ||
        (mode_ == TMode::String &&
         !syntax_->Syntax().Strings[static_cast<std::size_t>(index_)].MultiLine))
        mode_ = TMode::Code;
}

void TGenericMachine::EndLineWithRules() {
    // Has to come first: it sets comment_ for the line on which the documentation string closed,
    // which the tests below then count.
    if (docPending_) ResolveDoc(false);
    if (docOpen_) {
        // Lines of an open documentation string wait in docLines_ until their kind is known. Blank
        // ones are left out.
        if (docText_) ++docLines_;
    } else if (code_) {
        ++counts_.Executable;
    } else if (comment_) {
        ++counts_.Comment;
    }
    code_ = comment_ = docText_ = false;
    if (mode_ == TMode::LineComment) mode_ = TMode::Code;
    if (mode_ == TMode::String &&
        !syntax_->Syntax().Strings[static_cast<std::size_t>(index_)].MultiLine) {
        mode_ = TMode::Code;
        if (docOpen_) {
            docOpen_ = false;
            ResolveDoc(false);
            // This line was already counted through docLines_, so the comment flag that ResolveDoc
            // set must not pass to the next line.
            code_ = comment_ = false;
        }
    }
    if (heredocEnds_) {
        heredocEnds_ = false;
        // The terminator's line has been counted as code, and the next line is ordinary code
        // again.
        mode_ = TMode::Code;
    } else if (heredocPending_) {
        heredocPending_ = false;
        if (mode_ == TMode::Code) mode_ = TMode::Heredoc;
    }
    // Comes last, because EnterPart replaces syntax_, which the string test above still needs for
    // the line that ends.
    if (partPending_) {
        partPending_ = false;
        part_ = TPart::Fence;
        EnterPart(pendingPart_, 0);
    }
}
