#include "count/engine/WindowSpeculation.h"

#include <algorithm>
#include <string_view>

#include "count/engine/CompiledSyntax.h"

namespace {

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A form the masks hold: one quote, closed by itself, on its line.
bool SingleLineForm(const TStringForm& s) {
    return s.Open.size() == 1 && s.Close == s.Open && s.Fence == TFence::None && !s.MultiLine &&
           (s.Escape == TEscape::None || s.Escape == TEscape::Backslash ||
            s.Escape == TEscape::Doubled) &&
           !s.Short && !s.NotAfterWord && !s.DocAlone && s.Open[0] > 0 && s.Open[0] < 0x40 &&
           std::string_view("\n\\#").find(s.Open[0]) == std::string_view::npos &&
           !IsWordByte(s.Open[0]);
}

#if defined(KVO_WIDE_CHUNKS)
// Bit i: byte i is a blank, " " or a byte from tab to carriage return.
[[gnu::target(KVO_TARGET_AVX2)]] inline uint64_t Blanks(const TChunk256& chunk) {
    uint64_t blanks = 0;
    for (int i = 0; i < 2; ++i) {
        const __m256i v = chunk.Part[i];
        const __m256i fromTab = _mm256_sub_epi8(v, Splat('\t'));
        const __m256i b =
            _mm256_or_si256(_mm256_cmpeq_epi8(v, Splat(' ')),
                            _mm256_cmpeq_epi8(_mm256_min_epu8(fromTab, Splat(4)), fromTab));
        blanks |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(b))} << (32 * i);
    }
    return blanks;
}
#endif

// Whether the processor has what the windows are classified with: the
// masks of each window are built 32 bytes at a time, the running parities
// by carry-less multiplies. Asked once.
bool WideWindows() {
#if defined(KVO_WIDE_CHUNKS)
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
               __builtin_cpu_supports("pclmul");
    }();
    return wide;
#else
    return false;
#endif
}

} // namespace

int64_t TWindowSpeculation::Run(const char*& p, const char* end, TSpeculationState& state,
                                TWindowLines& lines) const {
#if defined(KVO_WIDE_CHUNKS)
    return full_ ? RunAs<true>(p, end, state, lines) : RunAs<false>(p, end, state, lines);
#else
    // Without wide chunks no syntax is usable: no window is taken.
    (void)p, (void)end, (void)state, (void)lines;
    return 0;
#endif
}

#if defined(KVO_WIDE_CHUNKS)
template <bool Full>
[[gnu::target(KVO_TARGET_AVX2), gnu::flatten]] int64_t
TWindowSpeculation::RunAs(const char*& p, const char* end, TSpeculationState& state,
                          TWindowLines& lines) const {
    // Kept in registers for the loop.
    const char* at = p;
    TSpeculationState s = state;
    TWindowLines counted = lines;
    while (end - at > 64) {
        const TChunk256 chunk = TChunk256::Load(at);
        const uint64_t lineEnds = Matches(chunk, '\n'), blanks = Blanks(chunk);
        uint64_t commented = 0;
        if (!Classify<Full>(chunk, at, lineEnds, blanks, s, commented)) break;
        counted.Tally(~blanks, lineEnds, commented);
        at += 64;
    }
    // The current line starts past the last line feed of the windows, if any.
    for (const char* x = at; x > p; --x) {
        if (x[-1] == '\n') {
            counted.LineStart = x;
            break;
        }
    }
    const int64_t windows = (at - p) / 64;
    p = at;
    state = s;
    lines = counted;
    return windows;
}
#endif

TWindowSpeculation::TWindowSpeculation(const TCompiledSyntax& compiled) {
    const TSyntax& syntax = compiled.Syntax();
    if (compiled.Extra() != 0 || syntax.Heredoc != THeredoc::None ||
        syntax.Embedding != TEmbedding::None || syntax.Prose ||
        !compiled.LineStartOpeners().empty())
        return;
    constexpr uint64_t All = ~uint64_t{0};

    // The comments: those the plain-code skip takes itself, and no other.
    const std::string_view line = compiled.QuickLineComment();
    const std::string_view open = compiled.QuickBlockOpen(), close = compiled.QuickBlockClose();
    const auto lineComments = std::ranges::count_if(
        syntax.LineComments, [](const TLineComment& c) { return !c.Marker.empty(); });
    const auto blockComments = std::ranges::count_if(
        syntax.BlockComments, [](const TBlockComment& b) { return !b.Open.empty(); });
    if (lineComments != (line.empty() ? 0 : 1) || blockComments != (open.empty() ? 0 : 1)) return;
    const std::string marks = std::string(line) + std::string(open) + std::string(close);
    // The place of a marker's byte in mark_, added where new.
    const auto markOf = [this](char c) {
        int k = 0;
        while (k < marks_ && mark_[static_cast<std::size_t>(k)] != c)
            ++k;
        if (k == marks_ && marks_ < static_cast<int>(mark_.size()))
            mark_[static_cast<std::size_t>(marks_++)] = c;
        return static_cast<uint8_t>(k);
    };
    for (char c : marks) {
        if (markOf(c) == mark_.size()) return;
    }
    if (!line.empty()) {
        lineUse_ = All;
        line_ = {markOf(line[0]), markOf(line.back())};
        if (line.size() == 1) lineAny_ = All;
    }
    if (!open.empty()) {
        block_ = 0;
        blockUse_ = All;
        open_ = {markOf(open[0]), markOf(open[1])};
        close_ = {markOf(close[0]), markOf(close[1])};
    }
    slashStar_ = line.size() == 2 && line[0] == line[1] && open.size() == 2 && open[0] == line[0] &&
                 open[1] != open[0] && close[0] == open[1] && close[1] == open[0];

    // The literals: one single-line form for each of one or two quotes;
    // other forms only after a prefix byte before such a quote.
    std::size_t quotes = 0;
    // The quote's place in quote_, or quotes.
    const auto quoteOf = [this, &quotes](char c) {
        std::size_t k = 0;
        while (k < quotes && quote_[k] != c)
            ++k;
        return k;
    };
    for (std::size_t i = 0; i < syntax.Strings.size(); ++i) {
        const TStringForm& s = syntax.Strings[i];
        if (s.Close.empty()) break;
        if (!SingleLineForm(s)) continue;
        const char q = s.Open[0];
        if (marks.find(q) != std::string::npos || quoteOf(q) < quotes) continue;
        if (quotes == quote_.size()) return;
        quote_[quotes] = q;
        quoteUse_[quotes] = All;
        escapes_[quotes] = s.Escape == TEscape::Backslash ? All : 0;
        form_[quotes] = static_cast<int>(i);
        ++quotes;
    }

    // Every byte that may open something in code, and everything it may
    // open there, must be one of those.
    int prefixes = 0;
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<char>(c);
        if (!compiled.CodeTriggers().Has(ch)) continue;
        const std::size_t k = quoteOf(ch);
        const bool quote = k < quotes;
        if (!quote && (line.empty() || ch != line[0]) && (open.empty() || ch != open[0])) return;
        for (const TOpener& o : compiled.OpenersAt(ch)) {
            switch (o.Kind) {
            case TOpenKind::LineComment:
                if (o.Marker != line) return;
                break;
            case TOpenKind::Block:
                if (o.Marker != open) return;
                break;
            case TOpenKind::String: {
                if (quote && o.Before == 0 && form_[k] == o.Index) break;
                const TStringForm& s = syntax.Strings[o.Index];
                if (!quote || o.Before == 0 || s.Fence == TFence::Hashes) return;
                const char before = o.Marker[o.Before - 1u];
                if (prefixes > 0 && (prefix_[0] == before || prefix_[1] == before)) break;
                if (prefixes == 2) return;
                prefix_[static_cast<std::size_t>(prefixes++)] = before;
                break;
            }
            case TOpenKind::Heredoc:
                return;
            }
        }
    }
    if (prefixes == 1) prefix_[1] = prefix_[0];
    if (prefixes > 0) prefixUse_ = All;
    if (quotes == 1) quote_[1] = quote_[0];
    backslashes_ = (escapes_[0] | escapes_[1]) != 0 || syntax.LineContinuation ? All : 0;
    continuation_ = syntax.LineContinuation ? All : 0;
    full_ = slashStar_ && quotes == 2 && escapes_[0] == All && escapes_[1] == All &&
            prefixes == 1 && continuation_ == All;
    usable_ = WideWindows();
}
