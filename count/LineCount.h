#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LineCounts.h"
#include "base/LanguageCode.h"
#include "base/SourceFile.h"
#include "count/engine/CountOptions.h"
#include "count/engine/FileCount.h"

// Counting by language code: 2 assembly, 3 BASIC, 4 C/C++, 5 Pascal, and
// every other row of the language table (lang/Languages.h). Any other code
// counts nothing and reads nothing.
bool IsCountedLanguage(LanguageCode code);

// The counts of a whole text (a file's bytes) in the language of code.
TLineCounts CountText(std::string_view bytes, LanguageCode code, const TCountOptions& options);

// The counts of the file at path. A file of a counted language is read; for
// any other code the path is only checked to name a regular file. A file that
// cannot be read or counted (not even for want of memory) counts 0 and says
// why. Only the bytes the file had when it was opened are counted.
TFileCount CountFile(const std::string& path, LanguageCode code, const TCountOptions& options);

// As CountFile, but a large file is cut at line breaks into pieces counted on
// up to threads threads at once; the counts are exactly CountFile's.
TFileCount CountFileParallel(const std::string& path, LanguageCode code, const TCountOptions& options,
                             int threads);

// The counts of a file already opened, on up to threads threads (a file too
// small to be worth cutting is counted on this one).
TFileCount CountSourceFile(const TSourceFile& file, LanguageCode code, const TCountOptions& options,
                           int threads = 1);

// One per language, adding to counts; a file that cannot be read adds nothing.
void CountAsm(const std::string& fileName, const TCountOptions& options, TLineCounts& counts);
void CountBasic(const std::string& fileName, const TCountOptions& options, TLineCounts& counts);
void CountCpp(const std::string& fileName, const TCountOptions& options, TLineCounts& counts);
void CountPascal(const std::string& fileName, const TCountOptions& options, TLineCounts& counts);
