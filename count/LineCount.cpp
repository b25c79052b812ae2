/*
 * Counts texts and files by feeding them to the language's counter, whole or in pieces. The
 * path-based calls go through CountOpened, which opens the file and passes it to CountSourceFile;
 * there the size, the thread count and the language decide between one sequential read and
 * CountInPieces. Failures, thrown or returned, end up in the Error of the result, with its counts
 * left at zero.
 */
#include "count/LineCount.h"

#include <algorithm>
#include <vector>

#include "base/LanguageCode.h"
#include "count/LanguageCount.h"
#include "count/engine/PieceCount.h"
#include "count/engine/TextCounter.h"
#include "lang/Languages.h"

bool IsCountedLanguage(LanguageCode code) {
    return LanguageOf(code) != nullptr;
}

TLineCounts CountText(std::string_view bytes, LanguageCode code, const TCountOptions& options) {
    // The bytes are already in memory, so this reader hands them over as one block and has no
    // failure to report; consume's answer does not matter, as no second block follows.
    return CountInLanguage(code, options,
                           [bytes](const TBlockConsumer& consume) {
                               consume(bytes);
                               return std::optional<std::string>();
                           })
        .Counts;
}

namespace {

// A file smaller than this per thread costs more in starting threads than
// they save.
constexpr uint64_t MinThreadBytes = 4 << 20;
// Several pieces to a thread keep every thread busy to the end however much
// of a processor each gets; a piece smaller than this costs more in its cut
// than it evens out.
constexpr uint64_t PiecesPerThread = 8;
constexpr uint64_t MinPieceBytes = 1 << 20;

TFileCount CountOpened(const std::string& path, LanguageCode code, const TCountOptions& options,
                       int threads) {
    TFileCount result;
    if (!IsCountedLanguage(code)) {
        result.Error = CheckRegularFile(path);
        return result;
    }
    // Opening can throw as well as return a reason, for instance when memory runs out; both become
    // the result's Error. CountSourceFile catches its own exceptions.
    try {
        auto opened = TSourceFile::Open(path);
        if (auto* reason = std::get_if<std::string>(&opened)) {
            result.Error = std::move(*reason);
            return result;
        }
        return CountSourceFile(std::get<TSourceFile>(opened), code, options, threads);
    } catch (const std::exception& e) {
        result.Error = ReasonOf(e);
        return result;
    }
}

} // namespace

TFileCount CountFile(const std::string& path, LanguageCode code, const TCountOptions& options) {
    return CountOpened(path, code, options, 1);
}

TFileCount CountFileParallel(const std::string& path, LanguageCode code,
                             const TCountOptions& options, int threads) {
    return CountOpened(path, code, options, threads);
}

TFileCount CountSourceFile(const TSourceFile& file, LanguageCode code, const TCountOptions& options,
                           int threads) {
    TFileCount result;
    try {
        // threads is raised to at least 1 before the cast, because a negative value would turn
        // into a huge unsigned one. A 20 MiB file with 8 threads gets min(8, 20 / 4) = 5 usable
        // threads and min(5 * 8, 20) = 20 pieces; a 3 MiB file gets 1 thread and is read in
        // sequence below.
        const uint64_t usable =
            std::min<uint64_t>(static_cast<uint64_t>(std::max(threads, 1)),
                               std::max<uint64_t>(file.Size() / MinThreadBytes, 1));
        // Only the classifiers of the four languages count a text in pieces.
        if (usable > 1 && HasOwnClassifier(code)) {
            const uint64_t pieces =
                std::max(usable, std::min(usable * PiecesPerThread, file.Size() / MinPieceBytes));
            std::vector<uint64_t> splits;
            // One split fewer than there are pieces: 20 pieces need 19. The division rounds down,
            // so the bytes left over lie behind the last split.
            for (uint64_t i = 1; i < pieces; ++i)
                splits.push_back(file.Size() / pieces * i);
            return CountInPieces(
                [&](uint64_t from, uint64_t to, const TBlockConsumer& consume) {
                    return file.Read(from, to, consume);
                },
                file.Size(), LanguageOf(code)->Classifier, options, splits,
                static_cast<int>(usable));
        }
        result = CountInLanguage(code, options, [&file](const TBlockConsumer& consume) {
            return file.ReadAll(consume);
        });
    } catch (const std::exception& e) {
        // The whole result is replaced, so that no partial counts stand beside an error.
        result = {{}, ReasonOf(e)};
    }
    return result;
}

void CountAsm(const std::string& fileName, const TCountOptions& options, TLineCounts& counts) {
    // The error is dropped here: a failed file has zero counts, so adding them leaves the caller's
    // sum unchanged.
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
