#include "count/LineCount.h"

#include "count/LanguageCode.h"
#include "count/SourceFile.h"
#include "count/TextCounter.h"

bool IsCountedLanguage(int16_t code) {
    return code >= lcAsm && code <= lcPascal;
}

TLineCounts CountText(std::string_view bytes, int16_t code, const TCountOptions& options) {
    TTextCounter counter(code, options);
    counter.Feed(bytes);
    return counter.Finish();
}

TFileCount CountFile(const std::string& path, int16_t code, const TCountOptions& options) {
    TFileCount result;
    if (!IsCountedLanguage(code)) {
        result.Error = CheckRegularFile(path);
        return result;
    }
    TTextCounter counter(code, options);
    result.Error =
        ReadFileBlocks(path, [&](std::string_view block) { return counter.Feed(block); });
    if (!result.Error) result.Counts = counter.Finish();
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
