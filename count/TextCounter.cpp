/*
 * Picks the counter for a text's language once, at construction, and passes the text's blocks to
 * it. Assembly and BASIC go through a line splitter that hands each line to a classifier; C++ and
 * Pascal go block by block to a chunk counter driving a line machine. Both kinds keep their state
 * from one Feed to the next, so blocks must come in text order, with Finish after the last.
 */
#include "count/TextCounter.h"

#include "count/AsmClassifier.h"
#include "count/BasicClassifier.h"
#include "count/ChunkCounter.h"
#include "count/CppMachine.h"
#include "count/LanguageCode.h"
#include "count/LineSplitter.h"
#include "count/PascalMachine.h"

class TTextCounter::TLanguageCounter {
public:
    virtual ~TLanguageCounter() = default;
    virtual bool Feed(std::string_view block) = 0;
    virtual TLineCounts Finish() = 0;
};

namespace {

// Languages judged by the start of each line: lines cut by the splitter, tallied by class without a
// branch per line.
template <class Classifier> class TSplitCounter final : public TTextCounter::TLanguageCounter {
public:
    explicit TSplitCounter(const TCountOptions& options) : sink_{Classifier(options)} {}

    bool Feed(std::string_view block) override {
        // A local copy lets the loop keep the tallies and state in registers.
        TSink local = sink_;
        const bool more = splitter_.Feed(block, local);
        // Without this copy back the block's tallies would be lost, and the next Feed would start
        // from the old ones.
        sink_ = local;
        return more;
    }

    TLineCounts Finish() override {
        // Must come before the tallies are read: ending the text can still add a last line that
        // has no line feed.
        splitter_.Finish(sink_);
        return {sink_.tally[static_cast<int>(LineClass::Executable)],
                sink_.tally[static_cast<int>(LineClass::Comment)],
                sink_.tally[static_cast<int>(LineClass::Other)]};
    }

private:
    struct TSink {
        Classifier classifier;
        // One slot per class, None included: uncounted lines are tallied like the others, and
        // Finish leaves their slot out.
        int64_t tally[4] = {};
        void operator()(std::string_view line, TLineSummary summary) {
            ++tally[static_cast<int>(classifier.Classify(line, summary))];
        }
    };
    TSink sink_;
    TLineSplitter splitter_;
};

// Languages with comments across lines: a line machine over whole chunks.
template <LineMachine Machine> class TMachineCounter final : public TTextCounter::TLanguageCounter {
public:
    explicit TMachineCounter(const TCountOptions& options) : counter_(options) {}
    bool Feed(std::string_view block) override { return counter_.Feed(block); }
    TLineCounts Finish() override { return counter_.Finish(); }

private:
    TChunkCounter<Machine> counter_;
};

// Returns null for a code without a counter; Feed then answers false and Finish gives empty
// counts.
std::unique_ptr<TTextCounter::TLanguageCounter> MakeCounter(int16_t code,
                                                            const TCountOptions& options) {
    switch (code) {
    case lcAsm:
        return std::make_unique<TSplitCounter<TAsmClassifier>>(options);
    case lcBasic:
        return std::make_unique<TSplitCounter<TBasicClassifier>>(options);
    case lcCpp:
        return std::make_unique<TMachineCounter<TCppMachine>>(options);
    case lcPascal:
        return std::make_unique<TMachineCounter<TPascalMachine>>(options);
    default:
        return nullptr;
    }
}

} // namespace

TTextCounter::TTextCounter(int16_t code, const TCountOptions& options)
    : counter_(MakeCounter(code, options)) {}

// Defined here because unique_ptr can delete TLanguageCounter only where its type is complete.
TTextCounter::~TTextCounter() = default;

bool TTextCounter::Feed(std::string_view block) {
    return counter_ && counter_->Feed(block);
}

TLineCounts TTextCounter::Finish() {
    return counter_ ? counter_->Finish() : TLineCounts{};
}
