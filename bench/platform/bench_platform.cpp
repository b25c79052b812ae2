// Painting cost of a text window like the viewer's: a full repaint of 60
// rows against a one-row scroll (BitBlt of the other rows plus two rows
// painted). The scroll benchmark reports how many scrolls fit in the time
// of one full repaint, measured in the same run.
#include "bench/platform/OffscreenBench.h"
#include "platform/TClientDC.h"
#include "platform/TDC.h"
#include "platform/TFont.h"
#include "platform/TWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 60;
constexpr int Columns = 100;
constexpr int FontHeight = 16;

class TTextWin : public TWindow {
public:
    TTextWin() : TWindow(nullptr), font_(MakeFont()) {
        Attr.W = 1000;
        Attr.H = Rows * FontHeight;
        const std::string text =
            "    for (int i = 0; i < count; ++i) total += 値[i]; // 合計を求める";
        // One line more than the view shows: ScrollOneRow paints line index Rows (60), so 61
        // entries must exist.
        for (int i = 0; i < Rows + 1; ++i)
            lines_.push_back(text);
        // One advance per character cell, 108 in all. Every ExtTextOut below reads this array, so
        // a longer sample text needs a longer array.
        dx_.assign(Columns + 8, font_.GetTextMetrics().tmAveCharWidth);
    }

    // Ignores the rectangle to repaint and draws all 60 rows, so each repaint costs the same.
    void Paint(TDC& dc, bool, TRect&) override {
        for (int row = 0; row < Rows; ++row)
            PaintRow(dc, row, row);
    }

    // The line picks the text, the number and the highlight, while the row only sets the height on
    // screen. They differ while scrolling, when a line is drawn away from its usual row.
    void PaintRow(TDC& dc, int line, int row) {
        const int w = font_.GetTextMetrics().tmAveCharWidth;
        const int y = row * FontHeight;
        dc.SelectObject(font_);
        dc.SetBkColor(line == current_ ? TColor(0x800000u) : TColor(0u));
        dc.SetTextColor(TColor(0x00FFFFu));
        char gutter[16];
        std::snprintf(gutter, sizeof gutter, "%4d|", line + 1);
        dc.ExtTextOut(0, y, 0, nullptr, gutter, dx_.data());
        dc.SetTextColor(TColor(0xFFFFFFu));
        dc.ExtTextOut(5 * w, y, 0, nullptr, lines_[static_cast<std::size_t>(line)], dx_.data());
        dc.SetTextColor(TColor(0x0000FFu));
        dc.ExtTextOut(5 * w + 64 * w, y, 0, nullptr, "↓", dx_.data());
    }

    void FullRepaint() {
        // Invalidate only marks the window; UpdateWindow has it painted before returning, so the
        // painting falls inside the time measured.
        Invalidate(false);
        UpdateWindow();
    }

    // The Down key at the bottom edge of the view.
    void ScrollOneRow() {
        TClientDC dc(*this);
        PaintRow(dc, current_, Rows - 1);
        dc.BitBlt(0, 0, Columns * font_.GetTextMetrics().tmAveCharWidth, (Rows - 1) * FontHeight,
                  dc, 0, FontHeight, SRCCOPY);
        PaintRow(dc, Rows, Rows - 1);
    }

private:
    static TFont MakeFont() {
        LOGFONT log;
        log.lfHeight = FontHeight;
        std::strcpy(log.lfFaceName, "Terminal");
        return TFont(log);
    }

    TFont font_;
    std::vector<std::string> lines_;
    std::vector<int> dx_;
    int current_ = Rows - 2;
};

void BM_FullRepaint60Rows(benchmark::State& state) {
    TTextWin win;
    win.Create();
    for (auto _ : state)
        win.FullRepaint();
}
BENCHMARK(BM_FullRepaint60Rows)->Unit(benchmark::kMicrosecond);

void BM_OneRowBitBltScroll(benchmark::State& state) {
    TTextWin win;
    win.Create();
    // A first repaint outside the clock keeps one-time costs out of the average below.
    win.FullRepaint();
    using Clock = std::chrono::steady_clock;
    constexpr int repaints = 50;
    const auto start = Clock::now();
    // Timed by hand before the state loop starts, so these 50 repaints do not enter the
    // benchmark's own reported time.
    for (int i = 0; i < repaints; ++i)
        win.FullRepaint();
    const double full = std::chrono::duration<double>(Clock::now() - start).count() / repaints;

    const auto scrollStart = Clock::now();
    std::int64_t scrolls = 0;
    for (auto _ : state) {
        win.ScrollOneRow();
        ++scrolls;
    }
    const double scroll = std::chrono::duration<double>(Clock::now() - scrollStart).count() /
                          static_cast<double>(scrolls);
    // A repaint of 3 ms against a scroll of 0.1 ms would report 30.
    state.counters["full_repaint_over_scroll"] = full / scroll;
}
BENCHMARK(BM_OneRowBitBltScroll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
