#pragma once

#include <string>
#include <string_view>

// "kvocount: PATH: reason" on standard error, both made safe for one line.
void Tell(std::string_view path, std::string_view reason);

// "kvocount: reason" on standard error.
void TellUsage(std::string_view reason);

// Writes out to standard output; false, told, when it did not reach it.
bool WriteStandardOutput(const std::string& out);
