#pragma once

#include <cstdint>
#include <span>

#include "base/FileEntry.h"

class TFont;

// A count request: filled by the file selection, read once by TExec.
struct TExecParam {
    // Entries of the table looked at, selected or not (at most
    // Entries.size()).
    int16_t EntryCount = 0;
    uint16_t BraceOption = 0;    // setting Cpp
    uint16_t LabelOption = 0;    // setting Label
    uint16_t DataAreaOption = 0; // setting Define
    // Setting AsmLang: 0, 1 or 2 picks the assembly directive table; any
    // other value counts with an empty one.
    int16_t DialectIndex = 0;
    // The lists' font; the results list is measured and drawn with it. Null:
    // the dialog's own font.
    const TFont* ListFont = nullptr;
    std::span<const TFileEntry> Entries;
};
