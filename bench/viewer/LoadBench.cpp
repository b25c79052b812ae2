#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/LanguageCode.h"
#include "viewer/SourceText.h"
#include "viewer/TSourceDocument.h"

#include "GeneratedSource.h"

namespace {

// A 10 000-line C file in a directory of its own for the whole run.
class TBenchFile {
public:
    TBenchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kvo-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        path = (dir / "BIG.C").string();
        std::ofstream(path, std::ios::binary) << GeneratedCSource(10000);
    }
    ~TBenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    std::string path;
};

const TBenchFile& BenchFile() {
    static const TBenchFile file;
    return file;
}

// Reference: reading the same file as text, without lines or index.
void BM_ReadFileOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto text = ReadSourceFile(BenchFile().path, 1u << 26);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

// Target: under 20 ms, the index included.
void BM_LoadAndParse10000LineC(benchmark::State& state) {
    for (auto _ : state) {
        TSourceDocument doc(lcCpp);
        doc.Load(BenchFile().path);
        benchmark::DoNotOptimize(doc.LabelCount());
    }
}
BENCHMARK(BM_LoadAndParse10000LineC)->Unit(benchmark::kMillisecond);

} // namespace
