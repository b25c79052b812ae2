#pragma once

#include <vector>

#include "base/FileEntry.h"

// The two orders of the file table.
enum TSortMode : int {
    SortByExtension = 0, // (extension, name): the start value
    SortByName = 1,      // (name, extension)
};

// Fills every entry's SortKey for mode and sorts the table by it. The key is
// the two display fields in the mode's order, each padded with blanks to the
// table's widest, so keys compare field by field in unsigned bytes; for 8.3
// names that is exactly the 12-byte key Name+Ext or Ext+Name. Equal keys
// (names that differ only in blanks or undecodable bytes) fall back to the
// on-disk name, so the order is always strict.
void SortFileTable(std::vector<TFileEntry>& files, TSortMode mode);
