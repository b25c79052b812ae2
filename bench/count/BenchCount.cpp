#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/LanguageCode.h"
#include "bench/count/corpus/CorpusGenerator.h"
#include "count/LineCount.h"
#include "lang/Languages.h"

// Each classifier over the same corpus, the generic one too, that scripts/bench writes to disk and
// times `wc -l` on; then one large C file on disk (warm cache) on one thread
// and cut into pieces on several, and a text without a line feed.

namespace {

constexpr std::size_t CorpusBytes = 32 << 20;

const std::string& Corpus(LanguageCode code) {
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

void Classify(benchmark::State& state, const std::string& text, LanguageCode code,
              const TCountOptions& options) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CountText(text, code, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Cpp(benchmark::State& state) {
    Classify(state, Corpus(lcCpp), lcCpp, {});
}

// The generic classifier on the same bytes, by the rules of the table's
// C++ row: the ratio to BM_Cpp is its cost.
void BM_GenericCpp(benchmark::State& state) {
    Classify(state, Corpus(lcCpp), LanguageNamed("c++")->Code, {});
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

// One line of C/C++ with no line feed, comment marks and stray carriage
// returns in it: counted by the classifier of lines too long to keep.
void BM_CppNoLineFeed(benchmark::State& state) {
    static const std::string text = [] {
        std::string line = Corpus(lcCpp);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\n') line[i] = i % 2 ? ' ' : '\r';
        }
        return line;
    }();
    Classify(state, text, lcCpp, {});
}

// A large generated C file (KVO_BENCH_FILE_MB, 512 by default) in a
// temporary directory, removed at exit.
class TLargeFile {
public:
    TLargeFile() {
        const char* mb = std::getenv("KVO_BENCH_FILE_MB");
        const std::size_t bytes = std::size_t(mb ? std::atoi(mb) : 512) << 20;
        std::string dir = (std::filesystem::temp_directory_path() / "kvo-bench-XXXXXX").string();
        if (!::mkdtemp(dir.data())) std::abort();
        dir_ = dir;
        path_ = dir_ / ("large" + std::string(CorpusExtension(lcCpp)));
        const std::string text = GenerateCorpus(lcCpp, bytes);
        std::ofstream(path_, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        size_ = text.size();
    }
    ~TLargeFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::size_t Size() const { return size_; }

private:
    std::filesystem::path dir_, path_;
    std::size_t size_ = 0;
};

const TLargeFile& LargeFile() {
    static const TLargeFile file;
    return file;
}

void BM_CppFile(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountFile(file.Path(), lcCpp, {}));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}

void BM_CppFileParallel(benchmark::State& state) {
    const TLargeFile& file = LargeFile();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountFileParallel(file.Path(), lcCpp, {}, threads));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int threads : {2, 4})
        if (threads < cores) b->Arg(threads);
    b->Arg(cores);
}

} // namespace

BENCHMARK(BM_Cpp);
BENCHMARK(BM_GenericCpp);
BENCHMARK(BM_CppBrace);
BENCHMARK(BM_CppCrLf);
BENCHMARK(BM_Asm);
BENCHMARK(BM_Basic);
BENCHMARK(BM_Pascal);
BENCHMARK(BM_CppNoLineFeed);
BENCHMARK(BM_CppFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppFileParallel)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
