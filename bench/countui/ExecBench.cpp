// The results dialog's run and its list, offscreen.
//
// BM_RunRatio counts 512 files of 2 000 lines from the timer's tick to the
// last row, with the list and the totals repainted after every file, and the
// same rows with the counting core alone in the same run: "ratio" is what the
// dialog's repaints add. BM_ScrollRepaint scrolls a full results list by one
// row and repaints it, at 64 and at 512 rows: the cost stays what is visible.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/LanguageCode.h"
#include "count/CountRun.h"
#include "count/ui/TExec.h"
#include "platform/TFont.h"
#include "platform/TListBox.h"
#include "resources/ExecDialog.h"
#include "resources/Resources.h"

namespace {

constexpr int Files = 512;
constexpr int LinesPerFile = 2000;

std::string GeneratedCSource(int lines) {
    static const char* const body[] = {
        "/* 集計ルーチン */",
        "static int sum(int *p, int n)",
        "{",
        "\tint s = 0;",
        "\twhile (n-- > 0)",
        "\t\ts += *p++;\t// 加算",
        "\treturn s;",
        "}",
        "",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += body[i % (sizeof body / sizeof body[0])];
        text += '\n';
    }
    return text;
}

// A directory of Files sources, made once and entered for the whole run.
class TCorpus {
public:
    TCorpus() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kvo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        const std::string text = GeneratedCSource(LinesPerFile);
        for (int i = 0; i < Files; ++i) {
            const std::string name = "F" + std::to_string(i);
            std::ofstream(dir / (name + ".C"), std::ios::binary) << text;
            TFileEntry entry;
            entry.FileName = name + ".C";
            entry.Name = name + std::string(8 - name.size(), ' ');
            entry.Ext = ".C  ";
            entry.Code = lcCpp;
            entry.Selected = 1;
            entries.push_back(entry);
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    ~TCorpus() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    TExecParam Param(const TFont& font, int count) const {
        TExecParam param;
        param.EntryCount = static_cast<int16_t>(count);
        param.ListFont = &font;
        param.Entries = entries;
        return param;
    }

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
    std::vector<TFileEntry> entries;
};

TCorpus& Corpus() {
    static TCorpus corpus;
    return corpus;
}

const TFont& ListFont() {
    static const TFont font("IPAGothic", 16);
    return font;
}

void BM_RunRatio(benchmark::State& state) {
    const TExecParam param = Corpus().Param(ListFont(), Files);
    std::chrono::duration<double> dialogTime{0};
    std::chrono::duration<double> coreTime{0};
    for (auto _ : state) {
        TExec dialog(nullptr, ExecDialog, param);
        dialog.Create();
        auto start = std::chrono::steady_clock::now();
        dialog.EvTimer(1);
        dialogTime += std::chrono::steady_clock::now() - start;

        std::vector<TExecRow> rows = BuildExecRows(param.Entries);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CountRows(rows, MakeCountOptions(false, false, false, 0)));
        coreTime += std::chrono::steady_clock::now() - start;
        if (dialog.List->GetCount() != Files) state.SkipWithError("not every row was counted");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["dialog_ms"] = dialogTime.count() * 1000 / n;
    state.counters["core_ms"] = coreTime.count() * 1000 / n;
    state.counters["ratio"] = dialogTime.count() / coreTime.count();
}
BENCHMARK(BM_RunRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollRepaint(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TExec dialog(nullptr, ExecDialog, Corpus().Param(ListFont(), rows));
    dialog.Create();
    dialog.EvTimer(1);
    int top = 0;
    for (auto _ : state) {
        // Down by one row over the first 32, which every size can show.
        top = (top + 1) % 32;
        dialog.List->SetTopIndex(top);
        dialog.List->UpdateWindow();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ScrollRepaint)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
