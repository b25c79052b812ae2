#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/LanguageCode.h"
#include "base/SourceFile.h"
#include "count/engine/ClassifiedLines.h"
#include "count/engine/CountOptions.h"
#include "count/engine/FileCount.h"

// Reads a whole text, handing it to consume in blocks; the reason on failure.
using TTextReader = std::function<std::optional<std::string>(const TBlockConsumer& consume)>;

// The counts of a text in the language of code, by the language table: the
// four of the file-type categories by their own classifiers, every other row
// by the generic classifier from its syntax. A notebook is read twice, since
// its end names the language of its cells. A code without a row counts
// nothing and reads nothing.
TFileCount CountInLanguage(LanguageCode code, const TCountOptions& options,
                           const TTextReader& read);

// Every line of a whole text with the class a count in the language of code
// gives it (see ClassifyLinesWith). A notebook's lines are its file's JSON,
// not its cells' lines, so it gives none; so does a code without a row.
std::vector<TClassifiedLine> ClassifyLinesIn(LanguageCode code, std::string_view bytes,
                                             const TCountOptions& options);
