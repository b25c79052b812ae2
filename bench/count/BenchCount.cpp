#include <benchmark/benchmark.h>

#include <string>

#include "CorpusGenerator.h"
#include "count/LanguageCode.h"
#include "count/LineCount.h"

// Each classifier over the same corpus that scripts/bench writes to disk and
// times `wc -l` on.

namespace {

constexpr std::size_t CorpusBytes = 32 << 20;

const std::string& Corpus(int16_t code) {
    static std::string corpora[lcPascal + 1];
    std::string& corpus = corpora[code];
    if (corpus.empty()) corpus = GenerateCorpus(code, CorpusBytes);
    return corpus;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void Classify(benchmark::State& state, const std::string& text, int16_t code,
              const TCountOptions& options) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CountText(text, code, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Cpp(benchmark::State& state) {
    Classify(state, Corpus(lcCpp), lcCpp, {});
}

void BM_CppBrace(benchmark::State& state) {
    TCountOptions options;
    options.Brace = true;
    Classify(state, Corpus(lcCpp), lcCpp, options);
}

void BM_CppCrLf(benchmark::State& state) {
    static const std::string text = WithCrLf(Corpus(lcCpp));
    Classify(state, text, lcCpp, {});
}

void BM_Asm(benchmark::State& state) {
    Classify(state, Corpus(lcAsm), lcAsm, MakeCountOptions(false, true, true, 0));
}

void BM_Basic(benchmark::State& state) {
    Classify(state, Corpus(lcBasic), lcBasic, {});
}

void BM_Pascal(benchmark::State& state) {
    Classify(state, Corpus(lcPascal), lcPascal, {});
}

} // namespace

BENCHMARK(BM_Cpp);
BENCHMARK(BM_CppBrace);
BENCHMARK(BM_CppCrLf);
BENCHMARK(BM_Asm);
BENCHMARK(BM_Basic);
BENCHMARK(BM_Pascal);

BENCHMARK_MAIN();
