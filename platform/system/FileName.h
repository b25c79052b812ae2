#pragma once

#include <string_view>

// A file name split at its last ".": the base name before it and the
// extension from it on ("." included), empty when the name has no ".".
struct TSplitName {
    std::string_view Base;
    std::string_view Ext;
};

TSplitName SplitFileName(std::string_view name);
