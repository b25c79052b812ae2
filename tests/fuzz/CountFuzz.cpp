// The counts of a text agree three ways, for every language, option set and
// dialect (an invalid one too): counted whole, fed in blocks of random sizes,
// and line by line with the per-line classifiers as a text-mode read cuts it;
// and for languages of the table, counted whole and fed in blocks.
//
// Input: byte 0 the options (bit 0 brace, 1 label, 2 data area), byte 1 the
// dialect (values beyond the three dialects stand for invalid ones), byte 2
// seeds the block sizes; the rest is the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/LanguageCode.h"
#include "count/LineCount.h"
#include "count/engine/AsmClassifier.h"
#include "count/engine/BasicClassifier.h"
#include "count/engine/CppClassifier.h"
#include "count/engine/GenericMachine.h"
#include "count/engine/PascalClassifier.h"
#include "count/engine/TextCounter.h"
#include "lang/LanguageDetect.h"
#include "lang/Languages.h"
#include "text/TextMode.h"

namespace {

// The text as a text-mode read gives it: nothing from Ctrl-Z on, no carriage
// returns; then cut at line feeds, a last line without one still a line.
template <class Classify> TLineCounts CountByLines(std::string_view text, Classify classify) {
    bool ended = false;
    std::string kept;
    AppendWithoutCr(kept, BeforeCtrlZ(text, ended));
    TLineCounts counts;
    std::size_t begin = 0;
    while (begin < kept.size()) {
        std::size_t lf = kept.find('\n', begin);
        std::size_t end = lf == std::string::npos ? kept.size() : lf;
        counts.Add(classify(std::string_view(kept).substr(begin, end - begin)));
        begin = end + 1;
    }
    return counts;
}

TLineCounts Reference(std::string_view text, LanguageCode code, const TCountOptions& options) {
    const TLanguage* language = LanguageOf(code);
    switch (language != nullptr ? language->Classifier : TClassifier::Generic) {
    case TClassifier::Asm: {
        TAsmClassifier c(options);
        return CountByLines(text, [&](std::string_view l) { return c.Classify(l); });
    }
    case TClassifier::Basic: {
        TBasicClassifier c(options);
        return CountByLines(text, [&](std::string_view l) { return c.Classify(l); });
    }
    case TClassifier::Cpp: {
        TCppClassifier c(options);
        return CountByLines(text, [&](std::string_view l) { return c.Classify(l); });
    }
    case TClassifier::Pascal: {
        TPascalClassifier c(options);
        return CountByLines(text, [&](std::string_view l) { return c.Classify(l); });
    }
    default:
        return {};
    }
}

// Blocks of 0 to 200 bytes, now and then a single byte or an empty block.
TLineCounts CountInBlocks(std::string_view text, LanguageCode code, const TCountOptions& options,
                          uint32_t seed) {
    const TLanguage* language = LanguageOf(code);
    TTextCounter counter(language != nullptr ? language->Classifier : TClassifier::Generic,
                         options);
    uint32_t state = seed * 2654435761u + 1;
    while (!text.empty()) {
        state = state * 1103515245u + 12345u;
        std::size_t n = (state >> 16) % 201;
        if ((state >> 8) % 7 == 0) n = (state >> 12) % 2;
        n = n < text.size() ? n : text.size();
        counter.Feed(text.substr(0, n));
        text.remove_prefix(n);
    }
    return counter.Finish();
}

// The generic classifier fed in blocks of 0 to 200 bytes.
TLineCounts CountInBlocks(std::string_view text, const TSyntax& syntax, uint32_t seed) {
    TGenericMachine machine(syntax, &SyntaxNamed);
    uint32_t state = seed * 2654435761u + 1;
    while (!text.empty()) {
        state = state * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>((state >> 16) % 201, text.size());
        machine.Feed(text.substr(0, n));
        text.remove_prefix(n);
    }
    return machine.Finish();
}

// The generic classifier with every byte through its exact scan, none through
// the plain-code skip.
TLineCounts CountExactly(std::string_view text, const TSyntax& syntax) {
    TGenericMachine machine(syntax, &SyntaxNamed, false);
    machine.Feed(text);
    return machine.Finish();
}

// Languages of the language table whose rules, between them, use every form
// the generic classifier knows.
constexpr const char* GenericLanguages[] = {
    "c++",    "rust",       "python", "sh",  "perl",     "ruby",  "lua",
    "csharp", "php",        "html",   "vue", "markdown", "cobol", "fortran-fixed",
    "batch",  "powershell", "css",    "awk", "fortran",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int dialect = data[1] % 8 - 2; // -2 to 5: three invalid on each side
    const TCountOptions options = MakeCountOptions(data[0] & 1, data[0] & 2, data[0] & 4, dialect);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    for (LanguageCode code :
         {lcAsm, lcBasic, lcCpp, lcPascal, lcOther, lcProgram, static_cast<LanguageCode>(-1)}) {
        const TLineCounts whole = CountText(text, code, options);
        const TLineCounts fed = CountInBlocks(text, code, options, data[2]);
        const TLineCounts lines = Reference(text, code, options);
        if (whole == fed && whole == lines) continue;
        fprintf(stderr,
                "language %d: whole %lld/%lld/%lld, in blocks %lld/%lld/%lld, by lines "
                "%lld/%lld/%lld\n",
                code, (long long)whole.Executable, (long long)whole.Comment, (long long)whole.Other,
                (long long)fed.Executable, (long long)fed.Comment, (long long)fed.Other,
                (long long)lines.Executable, (long long)lines.Comment, (long long)lines.Other);
        abort();
    }
    for (const char* name : GenericLanguages) {
        const TLanguage& language = *LanguageNamed(name);
        const TLineCounts whole = CountText(text, language.Code, options);
        const TLineCounts fed = CountInBlocks(text, *language.Syntax, data[2]);
        const TLineCounts exact = CountExactly(text, *language.Syntax);
        if (whole == fed && whole == exact) continue;
        fprintf(stderr, "%s: whole %lld/%lld, in blocks %lld/%lld, exactly %lld/%lld\n", name,
                (long long)whole.Executable, (long long)whole.Comment, (long long)fed.Executable,
                (long long)fed.Comment, (long long)exact.Executable, (long long)exact.Comment);
        abort();
    }
    return 0;
}
