/*
 * Picks, at run time, the counting loop that fits a text's classifier and the processor's
 * registers, and hides it behind one interface. The constructor settles both choices: the width
 * selects a chunk type, which with the classifier selects a template instance held in counter_.
 * From then on each call is passed through that pointer, so the choice costs one virtual call per
 * block and none per line. Where no counter exists for the classifier, counter_ stays null and the
 * public methods answer with empty results.
 */
#include "count/engine/TextCounter.h"

#include <algorithm>
#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "count/engine/AsmLineRules.h"
#include "count/engine/BasicLineRules.h"
#include "count/engine/ChunkCounter.h"
#include "count/engine/CppMachine.h"
#include "count/engine/LineStartCounter.h"
#include "count/engine/PascalChunkCounter.h"
#include "count/engine/WideChunks.h"

// One virtual layer over the counter templates, whose types differ by language and by chunk width.
// Calls come per block, so the loops inside stay free of virtual dispatch.
class TTextCounter::TLanguageCounter {
public:
    virtual ~TLanguageCounter() = default;
    virtual bool Feed(std::string_view block) = 0;
    virtual TLineCounts Finish() = 0;
    virtual TLineCounts CountsSoFar() const = 0;
    virtual TLineStart EndState() const = 0;
    virtual bool SameFutureAs(const TLanguageCounter& other) const = 0;
};

namespace {

// Languages judged by the first bytes of each line: each line on its own,
// nothing carries over.
template <class Rules, class Chunk>
class TLineStartLanguage final : public TTextCounter::TLanguageCounter {
public:
    explicit TLineStartLanguage(const TCountOptions& options) : counter_(options) {}
    bool Feed(std::string_view block) override {
        // Goes through Run because the wide chunks' Run carries their target instructions and
        // flattens the loop into itself; calling Feed directly would leave the loop outside that
        // target.
        return Chunk::Run([&] { return counter_.Feed(block); });
    }
    TLineCounts Finish() override { return counter_.Finish(); }
    TLineCounts CountsSoFar() const override { return counter_.CountsSoFar(); }
    TLineStart EndState() const override { return {}; }
    // The constructor takes no line start, so two counters fed the same blocks cannot differ from
    // here on.
    bool SameFutureAs(const TLanguageCounter&) const override { return true; }

private:
    TLineStartCounter<Rules, Chunk> counter_;
};

// Languages with comments across lines: a counter over whole chunks that
// keeps where each line starts.
template <class Counter, class Chunk>
class TMachineCounter final : public TTextCounter::TLanguageCounter {
public:
    TMachineCounter(const TCountOptions& options, const TLineStart& start)
        : counter_(options, start) {}
    bool Feed(std::string_view block) override {
        return Chunk::Run([&] { return counter_.Feed(block); });
    }
    TLineCounts Finish() override { return counter_.Finish(); }
    TLineCounts CountsSoFar() const override { return counter_.CountsSoFar(); }
    TLineStart EndState() const override { return counter_.EndState(); }
    bool SameFutureAs(const TLanguageCounter& other) const override {
        // The cast is unchecked: other must have the same counter and the same chunk type, so both
        // need one classifier and one width.
        return counter_.SameFutureAs(static_cast<const TMachineCounter&>(other).counter_);
    }

private:
    Counter counter_;
};

template <class Chunk>
std::unique_ptr<TTextCounter::TLanguageCounter>
MakeCounter(TClassifier classifier, const TCountOptions& options, const TLineStart& start) {
    switch (classifier) {
    case TClassifier::Asm:
        return std::make_unique<TLineStartLanguage<TAsmLineRules, Chunk>>(options);
    case TClassifier::Basic:
        return std::make_unique<TLineStartLanguage<TBasicLineRules, Chunk>>(options);
    case TClassifier::Cpp:
        return std::make_unique<TMachineCounter<TChunkCounter<TCppMachine, Chunk>, Chunk>>(options,
                                                                                           start);
    case TClassifier::Pascal:
        return std::make_unique<TMachineCounter<TPascalChunkCounter<Chunk>, Chunk>>(options, start);
    case TClassifier::Generic:
        break;
    }
    // A null counter stands for a classifier that counts nothing here; callers test for it.
    return nullptr;
}

#if defined(KVO_WIDE_CHUNKS)
// Leading zeros counted in one instruction (not every compiler can ask it by
// name).
bool HasLeadingZeroCount() {
    // The call returns 0 where the processor lacks this leaf. The test matters because older
    // processors run lzcnt as bsr, which gives other numbers without faulting.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 5)) != 0;
}
#endif

// Asked of the processor once.
const std::vector<TScanWidth>& Widths() {
    static const std::vector<TScanWidth> widths = [] {
        // Always present, so the list is never empty and back() is valid.
        std::vector<TScanWidth> all{TScanWidth::Bytes16};
#if defined(KVO_WIDE_CHUNKS)
        __builtin_cpu_init();
        const bool base = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                          __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("pclmul") &&
                          HasLeadingZeroCount();
        if (base && __builtin_cpu_supports("avx2")) {
            all.push_back(TScanWidth::Bytes32);
            // Nested in the AVX2 test, as the 64-byte target includes every instruction set of the
            // 32-byte one. Appending in this order keeps the list narrowest first, so back() is
            // the widest.
            if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
                all.push_back(TScanWidth::Bytes64);
        }
#endif
        return all;
    }();
    return widths;
}

std::unique_ptr<TTextCounter::TLanguageCounter> MakeCounter(TClassifier classifier,
                                                            const TCountOptions& options,
                                                            const TLineStart& start,
                                                            TScanWidth width) {
    switch (width) {
#if defined(KVO_WIDE_CHUNKS)
    case TScanWidth::Bytes64:
        return MakeCounter<TChunk512>(classifier, options, start);
    case TScanWidth::Bytes32:
        return MakeCounter<TChunk256>(classifier, options, start);
#endif
    // Takes Bytes16, and any width where wide chunks are not built.
    default:
        return MakeCounter<TChunk>(classifier, options, start);
    }
}

} // namespace

// A width the processor lacks is replaced by the widest it has, not refused: Bytes64 asked for
// where Widths() ends in Bytes32 gives Bytes32.
TTextCounter::TTextCounter(TClassifier classifier, const TCountOptions& options,
                           const TLineStart& start, std::optional<TScanWidth> width)
    : counter_(MakeCounter(classifier, options, start,
                           width && std::ranges::find(Widths(), *width) != Widths().end()
                               ? *width
                               : Widths().back())) {}

std::vector<TScanWidth> TTextCounter::ScanWidths() {
    return Widths();
}

// Defined here, where TLanguageCounter is complete, as unique_ptr needs that to delete it.
TTextCounter::~TTextCounter() = default;

bool TTextCounter::Feed(std::string_view block) {
    return counter_ && counter_->Feed(block);
}

TLineCounts TTextCounter::Finish() {
    return counter_ ? counter_->Finish() : TLineCounts{};
}

bool TTextCounter::HasCommentsAcrossLines(TClassifier classifier) {
    return classifier == TClassifier::Cpp || classifier == TClassifier::Pascal;
}

TLineCounts TTextCounter::CountsSoFar() const {
    return counter_ ? counter_->CountsSoFar() : TLineCounts{};
}

TLineStart TTextCounter::EndState() const {
    return counter_ ? counter_->EndState() : TLineStart{};
}

// Counters of one language only are ever compared.
bool TTextCounter::SameFutureAs(const TTextCounter& other) const {
    // With a null on either side, the pointers are equal only if both are null: two counters that
    // count nothing agree.
    if (!counter_ || !other.counter_) return counter_ == other.counter_;
    return counter_->SameFutureAs(*other.counter_);
}
