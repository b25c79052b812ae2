#pragma once

#include <cstdint>
#include <string>

#include "base/LanguageCode.h"

// One listed file. FileName is the exact on-disk name and is what every open
// and look-up uses; Name and Ext are the blank-padded display fields (at least
// 8 and 4 characters, longer names kept whole), SortKey their concatenation in
// the current sort order.
struct TFileEntry {
    std::string FileName;
    std::string Name;
    std::string Ext;
    std::string SortKey;
    LanguageCode Code = lcOther;
    uint16_t Selected = 0;
};
