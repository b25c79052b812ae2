#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "count/CountOptions.h"
#include "count/LineCounts.h"

// Counts the lines of one text handed over in blocks of any size, in the
// language of code (lcAsm, lcBasic, lcCpp, lcPascal); any other code counts
// nothing. Memory stays bounded by the longest line.
class TTextCounter {
public:
    TTextCounter(int16_t code, const TCountOptions& options);
    ~TTextCounter();
    TTextCounter(const TTextCounter&) = delete;
    TTextCounter& operator=(const TTextCounter&) = delete;

    // Returns false once Ctrl-Z has ended the text (later blocks are ignored)
    // or when the language counts nothing.
    bool Feed(std::string_view block);

    // The counts of the whole text, its last line counted even without a line
    // feed.
    TLineCounts Finish();

    class TLanguageCounter;

private:
    std::unique_ptr<TLanguageCounter> counter_;
};
