#pragma once

#include <string>

// A C source of the given number of lines, like real code: functions,
// blocks, comments, strings and tabs.
std::string GeneratedCSource(int lines);
