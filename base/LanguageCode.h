#pragma once

#include <cstdint>

// The language code every listed file carries; it picks the line classifier,
// the icon, and the viewer's tab width, comment colouring and index rules.
// 0 and 1 are never given to a file (they are icon indexes for directories).
enum LanguageCode : int16_t {
    lcParentDir = 0,
    lcDirectory = 1,
    lcAsm = 2,
    lcBasic = 3,
    lcCpp = 4,
    lcPascal = 5,
    lcOther = 6,
    lcProgram = 7,
};
