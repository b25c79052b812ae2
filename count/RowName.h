#pragma once

#include <string>
#include <string_view>

// A row's display name (its file's blank-padded name and extension fields)
// in cells display cells: whole when it fits, else without its padding, and
// where that is still too long the base name is cut with "…" so that the
// extension (from the last ".") stays in view.
std::string FitRowName(std::string_view name, int cells);
