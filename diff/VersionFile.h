#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/LanguageCode.h"

// One file of one version of a tree.
struct TVersionFile {
    std::string Path;                 // below the version's top, "/" between its parts
    LanguageCode Code = lcOther;           // the language it is counted in
    std::string ObjectId;             // git's id of its content, when known without reading it
    std::optional<std::string> Error; // why it cannot be read, when known from listing it
};

// A file's bytes, or why they could not be read.
struct TFileBytes {
    std::string Bytes;
    std::optional<std::string> Error;
};
