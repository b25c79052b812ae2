/*
 * Runs ClassifyLinesWith on a fresh counter, so no state carries over from an earlier text.
 */
#include "count/engine/ClassifiedLines.h"

#include "count/engine/TextCounter.h"

std::vector<TClassifiedLine> ClassifyLines(std::string_view bytes, TClassifier classifier,
                                           const TCountOptions& options) {
    TTextCounter counter(classifier, options);
    return ClassifyLinesWith(counter, bytes);
}
