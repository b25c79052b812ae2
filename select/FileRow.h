#pragma once

#include <string>

#include "base/FileEntry.h"

// How a row of the file list shows its entry: the name column, then the
// extension, so that the extensions of all rows line up.

// Cells of the name column in a list of listCells cells: as wide as the
// widest name, but no wider than leaves the widest extension in view, and
// never narrower than the name field.
int NameColumnCells(int widestName, int widestExt, int listCells);

// The entry's name in nameCells (cut with "…" when longer), then its
// extension.
std::string FileRowText(const TFileEntry& entry, int nameCells);
