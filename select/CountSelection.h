#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/FileEntry.h"

// The language choice of the language dialog: by extension, or the language
// of category 1 to 4.
enum TLangMode : int {
    LangModeByExtension = 0,
    LangModeAsm = 1,
    LangModeBasic = 2,
    LangModeCpp = 3,
    LangModePascal = 4,
};

// The language code a choice fixes for a count, or nothing for the choice by
// extension.
std::optional<LanguageCode> FixedLanguageOf(int langMode);

// What a count is given: a copy of the file table in which only the first
// MaxExecRows selected entries stay selected, each with the language it is
// counted with. The file table itself keeps its codes, so the next listing
// is as before.
struct TCountSelection {
    std::vector<TFileEntry> Entries;
    // Entries selected in the file table, counted or not.
    int SelectedCount = 0;
    // Entries that are counted.
    int CountedCount = 0;
    bool Capped() const { return CountedCount < SelectedCount; }
};

TCountSelection CountSelectionOf(std::span<const TFileEntry> table, int langMode);
