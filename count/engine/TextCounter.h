#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/LineCounts.h"
#include "count/engine/Classifier.h"
#include "count/engine/CountOptions.h"
#include "count/engine/LineStart.h"

// Counts the lines of one text handed over in blocks of any size with one of
// the classifiers of the four languages of the file-type categories; the
// generic classifier counts nothing here. Memory stays bounded whatever the
// length of the lines.
//
// A text may also be a piece of a larger one that starts at a line start:
// what a line's start carries over from the lines before is a TLineStart
// (only ever other than OutsideStart for C/C++ and Pascal).
//
// The text is scanned in the widest registers the processor has (a width may
// be chosen instead among those it has: each counts exactly the same).
enum class TScanWidth : uint8_t { Bytes16, Bytes32, Bytes64 };

class TTextCounter {
public:
    TTextCounter(TClassifier classifier, const TCountOptions& options, const TLineStart& start = {},
                 std::optional<TScanWidth> width = {});

    // The widths this processor can scan in, narrowest first.
    static std::vector<TScanWidth> ScanWidths();
    ~TTextCounter();
    TTextCounter(const TTextCounter&) = delete;
    TTextCounter& operator=(const TTextCounter&) = delete;

    // Returns false once Ctrl-Z has ended the text (later blocks are ignored)
    // or when the language counts nothing.
    bool Feed(std::string_view block);

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish();

    // Whether a line can start inside a comment or literal for classifier.
    static bool HasCommentsAcrossLines(TClassifier classifier);

    // The counts of the lines completed so far.
    TLineCounts CountsSoFar() const;

    // Where the line after the text fed so far (when it ends with a line
    // feed) starts.
    TLineStart EndState() const;

    // Whether other, fed the same blocks from another start, will count every
    // line from here on as this counter does.
    bool SameFutureAs(const TTextCounter& other) const;

    class TLanguageCounter;

private:
    std::unique_ptr<TLanguageCounter> counter_;
};
