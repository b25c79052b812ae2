#include <benchmark/benchmark.h>

#include <string>

#include "base/LanguageCode.h"
#include "viewer/TSourceDocument.h"
#include "viewer/TextSearch.h"

#include "GeneratedSource.h"

namespace {

const TSourceDocument& Document(bool shiftJis) {
    static const TSourceDocument utf8 = [] {
        TSourceDocument doc(lcCpp);
        doc.LoadText({GeneratedCSource(10000), false});
        return doc;
    }();
    // The same lines with a Shift_JIS comment on each: every search steps
    // over double-byte characters.
    static const TSourceDocument sjis = [] {
        TSourceDocument doc(lcCpp);
        std::string text;
        const std::string source = GeneratedCSource(10000);
        for (char c : source) {
            if (c == '\n') text += " /* \x95\x5C\x8E\xA6 */";
            text += c;
        }
        doc.LoadText({text, false});
        return doc;
    }();
    return shiftJis ? sjis : utf8;
}

// Reference: one find over all the text of the lines, without lines.
void BM_FindInAllTextAtOnce(benchmark::State& state) {
    const TSourceDocument& doc = Document(false);
    std::string all;
    for (int i = 0; i < doc.LineCount(); ++i)
        all += doc.Line(i).text + "\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(all.find("not in the file"));
}
BENCHMARK(BM_FindInAllTextAtOnce)->Unit(benchmark::kMillisecond);

// Target: under 5 ms for 10 000 lines, the text found nowhere.
void BM_Search10000Lines(benchmark::State& state) {
    const TSourceDocument& doc = Document(state.range(0) != 0);
    const char* text = state.range(0) != 0 ? "表示がない" : "not in the file";
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(doc, 0, text, false));
    state.SetLabel(state.range(0) != 0 ? "Shift_JIS" : "UTF-8");
}
BENCHMARK(BM_Search10000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
