#pragma once

#include <cstdint>

#include "platform/TComboBoxData.h"

// The language dialog's state, kept by the file selection for the whole run.
// One field per control, in the order Tlang constructs them; 1 checked, 0 not.
struct TlangXfer {
    uint16_t Asm = 0;            // 101
    uint16_t ByExtension = 1;    // 107
    uint16_t Basic = 0;          // 102
    uint16_t Cpp = 0;            // 103
    uint16_t BraceOption = 0;    // 108, setting Cpp
    uint16_t LabelOption = 0;    // 110, setting Label
    uint16_t DataAreaOption = 0; // 111, setting Define
    // 112: the dialect names (AsmLang1 to AsmLang3) and the selection.
    TComboBoxData Dialects;
    uint16_t StructOption = 0; // 106, setting Struct (never editable)
    uint16_t Pascal = 0;       // 114
};
