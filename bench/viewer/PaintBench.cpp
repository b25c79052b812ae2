#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/FileEntry.h"
#include "base/LanguageCode.h"
#include "platform/TWindow.h"
#include "settings/Profile.h"
#include "viewer/ViewState.h"
#include "viewer/ui/TMdlDraw.h"
#include "viewer/ui/TMdlEdit.h"

#include "GeneratedSource.h"
#include "PaintBench.h"

namespace {

class TOwner : public TWindow {
public:
    TOwner() : TWindow(nullptr, "owner") { Attr.Style = WS_OVERLAPPEDWINDOW; }
};

// A viewer of a 10 000-line C file showing at least 60 rows.
class TBenchViewer {
public:
    TBenchViewer() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kvo-paint-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        std::ofstream(dir / "kvo.ini") << "[FONT]\nHeight=16\n[POS]\nAttr.X=0\nAttr.Y=0\n"
                                          "Attr.W=900\nAttr.H=1040\n";
        std::ofstream(dir / "BIG.C", std::ios::binary) << GeneratedCSource(10000);
        Profile().SetFileName((dir / "kvo.ini").c_str());
        TFileEntry entry;
        entry.FileName = (dir / "BIG.C").string();
        entry.Name = "BIG.C";
        entry.Code = lcCpp;
        owner.Create();
        frame = new TMdlEdit(&owner, "BIG.C", nullptr, false, nullptr, entry, 0);
        frame->Create();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        viewer = static_cast<TMdlDraw*>(frame->GetClientWindow());
    }
    ~TBenchViewer() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    TOwner owner;
    TMdlEdit* frame;
    TMdlDraw* viewer;
};

// Made on first use and released before the application object goes.
std::unique_ptr<TBenchViewer> benchViewer;

TBenchViewer& Viewer() {
    if (!benchViewer) benchViewer = std::make_unique<TBenchViewer>();
    return *benchViewer;
}

// Target: under 4 ms for 60 rows.
void BM_FullRepaint60Rows(benchmark::State& state) {
    TMdlDraw& v = *Viewer().viewer;
    v.TopLine = v.CurLine = 100;
    for (auto _ : state) {
        v.Invalidate(false);
        v.UpdateWindow();
    }
    state.counters["rows"] = v.Rows;
}
BENCHMARK(BM_FullRepaint60Rows)->Unit(benchmark::kMicrosecond);

// The Down key at the bottom edge: one block copy and two rows.
void BM_OneRowScroll(benchmark::State& state) {
    TMdlDraw& v = *Viewer().viewer;
    v.TopLine = 100;
    v.CurLine = v.TopLine + v.Rows - 1;
    for (auto _ : state) {
        if (v.TopLine + v.Rows >= v.LineCount()) {
            v.TopLine = 100;
            v.CurLine = v.TopLine + v.Rows - 1;
        }
        ++v.TopLine;
        ++v.CurLine;
        v.ScrollRowUp();
    }
    state.counters["rows"] = v.Rows;
}
BENCHMARK(BM_OneRowScroll)->Unit(benchmark::kMicrosecond);

// The Down key itself at the bottom edge: the move, the row scroll and the
// scroll bar, as a user's key press costs.
void BM_DownKeyAtTheBottomEdge(benchmark::State& state) {
    TMdlDraw& v = *Viewer().viewer;
    v.TopLine = 100;
    v.CurLine = v.TopLine + v.Rows - 1;
    for (auto _ : state) {
        if (v.TopLine + v.Rows >= v.LineCount()) {
            v.TopLine = 100;
            v.CurLine = v.TopLine + v.Rows - 1;
        }
        v.EvKeyDown(VK_DOWN, 1, 0);
    }
    if (v.LastRepaint() != TRepaint::ScrollUp) state.SkipWithError("the step repainted in full");
    state.counters["rows"] = v.Rows;
}
BENCHMARK(BM_DownKeyAtTheBottomEdge)->Unit(benchmark::kMicrosecond);

} // namespace

void ReleasePaintBench() {
    benchViewer.reset();
}
