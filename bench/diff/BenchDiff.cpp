#include <benchmark/benchmark.h>

#include <string>

#include "base/LanguageCode.h"
#include "bench/count/corpus/CorpusGenerator.h"
#include "count/LanguageCount.h"
#include "count/LineCount.h"
#include "diff/FileDiff.h"

// Comparing two versions of one file of each language that differ as the
// trees of bench/diff/compare-versions do (a line changed near the top, one
// added at the end), beside counting the new version and classifying its
// lines one by one: how far a changed file's comparison is from a count.

namespace {

constexpr std::size_t FileBytes = 64 << 10;

struct TVersions {
    std::string Old, New;
};

const TVersions& Versions(LanguageCode code) {
    static TVersions versions[lcPascal + 1];
    TVersions& v = versions[code];
    if (v.Old.empty()) {
        v.Old = GenerateCorpus(code, FileBytes);
        v.New = v.Old;
        std::size_t third = 0;
        for (int i = 0; i < 3; ++i)
            third = v.New.find('\n', third) + 1;
        v.New.insert(third - 1, " x");
        v.New += "changed again\n";
    }
    return v;
}

// Times each over the versions of the benchmark's language, as bytes of both.
template <class F> void OverBoth(benchmark::State& state, F each) {
    const auto code = static_cast<LanguageCode>(state.range(0));
    const TVersions& v = Versions(code);
    for (auto _ : state)
        each(v, code);
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * (v.Old.size() + v.New.size())));
}

void BM_DiffFile(benchmark::State& state) {
    OverBoth(state, [](const TVersions& v, LanguageCode code) {
        benchmark::DoNotOptimize(
            DiffFile({v.Old, code}, {v.New, code}, {}, LineCompare::IgnoreBlanks));
    });
}

void BM_CountBoth(benchmark::State& state) {
    OverBoth(state, [](const TVersions& v, LanguageCode code) {
        benchmark::DoNotOptimize(CountText(v.Old, code, {}));
        benchmark::DoNotOptimize(CountText(v.New, code, {}));
    });
}

void BM_ClassifyBoth(benchmark::State& state) {
    OverBoth(state, [](const TVersions& v, LanguageCode code) {
        benchmark::DoNotOptimize(ClassifyLinesIn(code, v.Old, {}));
        benchmark::DoNotOptimize(ClassifyLinesIn(code, v.New, {}));
    });
}

} // namespace

BENCHMARK(BM_DiffFile)->DenseRange(lcAsm, lcPascal);
BENCHMARK(BM_CountBoth)->DenseRange(lcAsm, lcPascal);
BENCHMARK(BM_ClassifyBoth)->DenseRange(lcAsm, lcPascal);
BENCHMARK_MAIN();
