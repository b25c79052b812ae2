#include "count/LineCount.h"

#include "count/AsmClassifier.h"
#include "count/BasicClassifier.h"
#include "count/CppClassifier.h"
#include "count/LanguageCode.h"
#include "count/LineSplitter.h"
#include "count/PascalClassifier.h"
#include "count/SourceFile.h"

namespace {

// Calls run with a fresh classifier of the language; false for a code that
// has none.
template <class Run> bool WithClassifier(int16_t code, const TCountOptions& options, Run&& run) {
    switch (code) {
    case lcAsm:
        run(TAsmClassifier(options));
        return true;
    case lcBasic:
        run(TBasicClassifier(options));
        return true;
    case lcCpp:
        run(TCppClassifier(options));
        return true;
    case lcPascal:
        run(TPascalClassifier(options));
        return true;
    default:
        return false;
    }
}

// Tallies by class without a branch per line.
template <class Classifier> struct TCountingSink {
    Classifier classifier;
    int64_t tally[4] = {};
    void operator()(std::string_view line, TLineSummary summary) {
        ++tally[static_cast<int>(classifier.Classify(line, summary))];
    }
    TLineCounts Counts() const {
        return {tally[static_cast<int>(LineClass::Executable)],
                tally[static_cast<int>(LineClass::Comment)],
                tally[static_cast<int>(LineClass::Other)]};
    }
};

} // namespace

bool IsCountedLanguage(int16_t code) {
    return code >= lcAsm && code <= lcPascal;
}

TLineCounts CountText(std::string_view bytes, int16_t code, const TCountOptions& options) {
    TLineCounts counts;
    WithClassifier(code, options, [&](auto classifier) {
        TCountingSink<decltype(classifier)> sink{classifier};
        TLineSplitter splitter(decltype(classifier)::Marks);
        // A local copy lets the loop keep the tallies and state in registers.
        auto local = sink;
        splitter.Feed(bytes, local);
        splitter.Finish(local);
        counts = local.Counts();
    });
    return counts;
}

TFileCount CountFile(const std::string& path, int16_t code, const TCountOptions& options) {
    TFileCount result;
    const bool counted = WithClassifier(code, options, [&](auto classifier) {
        TCountingSink<decltype(classifier)> sink{classifier};
        TLineSplitter splitter(decltype(classifier)::Marks);
        result.Error = ReadFileBlocks(
            path, [&](std::string_view block) { return splitter.Feed(block, sink); });
        if (result.Error) return;
        splitter.Finish(sink);
        result.Counts = sink.Counts();
    });
    if (!counted) result.Error = CheckRegularFile(path);
    return result;
}

void CountAsm(const std::string& fileName, const TCountOptions& options, TLineCounts& counts) {
    counts += CountFile(fileName, lcAsm, options).Counts;
}

void CountBasic(const std::string& fileName, const TCountOptions& options, TLineCounts& counts) {
    counts += CountFile(fileName, lcBasic, options).Counts;
}

void CountCpp(const std::string& fileName, const TCountOptions& options, TLineCounts& counts) {
    counts += CountFile(fileName, lcCpp, options).Counts;
}

void CountPascal(const std::string& fileName, const TCountOptions& options, TLineCounts& counts) {
    counts += CountFile(fileName, lcPascal, options).Counts;
}
