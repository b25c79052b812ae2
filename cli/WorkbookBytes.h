#pragma once

#include <span>
#include <string>

#include "cli/WorkbookSheets.h"

// The bytes of a workbook (.xlsx) of sheets: each with its heading row in
// bold, frozen and filtered, numbers stored as numbers, and every column as
// wide as its widest cell. A workbook that cannot be made throws
// std::runtime_error with the reason.
std::string WorkbookBytes(std::span<const TSheet> sheets, const std::string& title);
