#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/SourceFile.h"
#include "count/engine/Classifier.h"
#include "count/engine/CountOptions.h"
#include "count/engine/FileCount.h"

// Reads the bytes of a text from offset from up to to, or to its end if that
// comes first, handing them to consume in blocks; returns the reason on
// failure.
using TRangeReader =
    std::function<std::optional<std::string>(uint64_t from, uint64_t to, const TBlockConsumer&)>;

// The counts of a text of size bytes, exactly those of counting it whole: it
// is cut into pieces at the first line start at or after each offset of
// splits (in increasing order), the pieces are counted on up to threads
// threads (this one among them), each piece for each state a line can start
// in, and the pieces' counts are then chained in order, each from the state
// the one before it ended in.
TFileCount CountInPieces(const TRangeReader& read, uint64_t size, TClassifier classifier,
                         const TCountOptions& options, std::span<const uint64_t> splits,
                         int threads);
