// A full repaint of an owner-drawn list of 10 000 items against one of 100:
// painting costs what is visible, so the ratio stays near 1. The ratio
// benchmark measures both in the same run.
#include "bench/platform/OffscreenBench.h"
#include "platform/DialogTemplate.h"
#include "platform/TDC.h"
#include "platform/TDialog.h"
#include "platform/TListBox.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int BenchDialog = 30001;
constexpr int ListId = 101;

// Draws each row as the results dialog does: a number, a name and figures
// on a cell grid.
class TRowsDlg : public TDialog {
public:
    explicit TRowsDlg(int count) : TDialog(nullptr, BenchDialog), List(new TListBox(this, ListId)) {
        Create();
        for (int i = 0; i < count; ++i)
            List->AddItemData(static_cast<std::uintptr_t>(i));
        dx_.fill(8);
    }
    void EvMeasureItem(unsigned, MEASUREITEMSTRUCT& measure) override { measure.itemHeight = 16; }
    void EvDrawItem(unsigned, const DRAWITEMSTRUCT& draw) override {
        char row[64];
        std::snprintf(row, sizeof row, "%4u FOO     .C     %6u %6u %6u %6u",
                      static_cast<unsigned>(draw.itemData) + 1, 10u, 20u, 30u, 40u);
        if ((draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
            draw.DC.ExtTextOut(draw.rcItem.left, draw.rcItem.top, 0, &draw.rcItem, row, dx_.data());
        if ((draw.itemState & ODS_FOCUS) != 0) draw.DC.DrawFocusRect(draw.rcItem);
    }
    void Repaint() {
        List->Invalidate();
        List->UpdateWindow();
    }
    TListBox* List;

private:
    std::array<int, 64> dx_{};
};

void RegisterTemplate() {
    RegisterDialogTemplate(
        BenchDialog, {"結果",
                      0,
                      0,
                      240,
                      169,
                      WS_POPUP | WS_VISIBLE | WS_CAPTION,
                      {},
                      0,
                      {ListBox(ListId, 4, 21, 233, 110,
                               LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | WS_VSCROLL | WS_BORDER)}});
}

void BM_FullRepaint(benchmark::State& state) {
    TRowsDlg dialog(static_cast<int>(state.range(0)));
    dialog.List->SetCaretIndex(dialog.List->GetCount() / 2, true);
    for (auto _ : state)
        dialog.Repaint();
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRepaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Both lists in the same run, alternately; "ratio" is the cost of the long
// list's repaint over the short one's.
void BM_RepaintRatio(benchmark::State& state) {
    TRowsDlg shortList(100);
    TRowsDlg longList(10000);
    longList.List->SetCaretIndex(5000, true);
    std::chrono::nanoseconds shortTime{0};
    std::chrono::nanoseconds longTime{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        shortList.Repaint();
        const auto t1 = std::chrono::steady_clock::now();
        longList.Repaint();
        const auto t2 = std::chrono::steady_clock::now();
        shortTime += t1 - t0;
        longTime += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(longTime.count()) /
                              static_cast<double>(std::max<long long>(shortTime.count(), 1));
}
BENCHMARK(BM_RepaintRatio)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv, RegisterTemplate);
}
