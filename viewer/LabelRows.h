#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "viewer/TextEncoding.h"

// Rows of the label list: the entry's name, a gap of 44 blanks, then its
// ordinal right-aligned in a number field. The field is 4 wide, wider when
// the index has more entries than 4 digits number, so that every row of
// one list has the same field and the rows still sort by name, then
// ordinal.

inline constexpr int LabelRowGap = 44;

// Width of the number field for a list of labelCount entries.
int LabelNumberWidth(int labelCount);

std::string LabelRowText(std::string_view name, int ordinal, int numberWidth);

// The ordinal that a row ends with (the number after the gap); none when
// the row does not end in one.
std::optional<int> LabelRowOrdinal(std::string_view row);

// An entry's name as UTF-8 text for the list and the context menu; the
// index keeps it in the document's encoding.
std::string LabelDisplayName(std::string_view name, TTextEncoding encoding);
