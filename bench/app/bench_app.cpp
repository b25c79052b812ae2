// Start-up and listing of the main window, offscreen:
// - the main frame with its file selection built, set up and shown on a
//   directory of 640 files, against a bare frame with an empty client shown
//   (the windowing layer's own cost), and once cold in a fresh process;
// - a relisting of a directory of 10 000 files (640 shown) against reading
//   the same directory's names alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/TDlgFrame.h"
#include "platform/TFrameWindow.h"
#include "platform/TListBox.h"
#include "platform/qt/WindowImpl.h"
#include "resources/Resources.h"
#include "resources/SelectDialog.h"
#include "select/ui/TSelWin.h"

namespace {

namespace fs = std::filesystem;

// A directory of count small sources with assorted extensions.
class TFixtureDir {
public:
    explicit TFixtureDir(int count) {
        std::string pattern = (fs::temp_directory_path() / "kvo-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        const char* exts[] = {".C", ".H", ".ASM", ".PAS", ".BAS", ".TXT", ".CPP", ""};
        for (int i = 0; i < count; ++i) {
            char name[32];
            // The extensions take turns: file 10 has 10 % 8 = 2 and becomes F00010.ASM. Both 640
            // and 10000 divide by 8, so each kind is equally frequent.
            std::snprintf(name, sizeof name, "F%05d%s", i, exts[i % 8]);
            std::ofstream(path / name) << "x;\n";
        }
        fs::create_directory(path / "SUB");
    }
    ~TFixtureDir() {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The widget must already have been told to show itself, or the loop does not end. The last pass
// handles events still queued once it is visible.
void WaitShown(QWidget& widget) {
    while (!widget.isVisible())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// One main frame, shown for as long as the object lives. The settings path is passed in so that
// callers can keep it inside their fixture directory.
struct TOpenMain {
    explicit TOpenMain(const fs::path& settings) {
        sel = new TSelWin(nullptr, SelectDialog, nullptr, settings.c_str());
        frame = new TDlgFrame(nullptr, "Kelvano for Windows", sel, true, nullptr);
        frame->Create();
        frame->Show(SW_SHOWNORMAL);
        WaitShown(*TWindowImpl::WidgetOf(*frame));
    }
    // sel is not deleted here: the frame's destructor deletes its client.
    ~TOpenMain() { delete frame; }
    TSelWin* sel;
    TDlgFrame* frame;
};

// Times building, showing and tearing down, since the frame is destroyed at the end of each pass.
// The fixture is made once, outside the timing.
void BM_MainFrameShown640Files(benchmark::State& state) {
    TFixtureDir dir(640);
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path);
    for (auto _ : state) {
        TOpenMain main(dir.path / "kvo.ini");
        benchmark::DoNotOptimize(main.sel->Files.FileCount());
    }
    // Leave the fixture before it is removed; otherwise the process would stand in a deleted
    // directory and the next current_path() would throw.
    fs::current_path(previous);
}
BENCHMARK(BM_MainFrameShown640Files)->Unit(benchmark::kMillisecond);

void BM_BareFrameShown(benchmark::State& state) {
    for (auto _ : state) {
        // The baseline for the main frame: its deletion is timed too, so the two compare. It is
        // not shrunk to its client, so its size is set by hand.
        auto* frame = new TFrameWindow(nullptr, "bare", new TWindow(nullptr), false);
        frame->Attr.W = 472;
        frame->Attr.H = 356;
        frame->Create();
        frame->Show(SW_SHOWNORMAL);
        WaitShown(*TWindowImpl::WidgetOf(*frame));
        delete frame;
    }
}
BENCHMARK(BM_BareFrameShown)->Unit(benchmark::kMillisecond);

void BM_Relist10000Files(benchmark::State& state) {
    TFixtureDir dir(10000);
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path);
    // One frame serves all passes, so only the relisting and the events it queues are timed.
    TOpenMain main(dir.path / "kvo.ini");
    for (auto _ : state) {
        main.sel->Relist();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main.sel->FileList->GetCount());
    }
    // Reported beside the time, to show how many of the 10000 files the list kept.
    state.counters["shown"] = main.sel->Files.FileCount();
    fs::current_path(previous);
}
BENCHMARK(BM_Relist10000Files)->Unit(benchmark::kMillisecond);

void BM_ReadDirectoryNames10000(benchmark::State& state) {
    TFixtureDir dir(10000);
    for (auto _ : state) {
        // Sums the lengths of the names, so that each name is really fetched and the result is
        // used.
        std::size_t names = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path))
            names += entry.path().filename().native().size();
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_ReadDirectoryNames10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform when constructed. A value already set by
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Cold: the toolkit, its fonts and the first main frame in this process.
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    // Frames come and go throughout the run; closing the last one must not ask the application to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Done here because no kvoApp, whose constructor would do it, is made.
    RegisterResources();
    {
        TFixtureDir dir(640);
        const fs::path previous = fs::current_path();
        fs::current_path(dir.path);
        TOpenMain main(dir.path / "kvo.ini");
        // Taken while the frame still stands, so its teardown is not counted.
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("cold start to the first shown main frame (640 files): %.1f ms\n", ms);
        fs::current_path(previous);
    }
    // Runs after the cold measurement, as the benchmarks would have warmed up the toolkit.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
