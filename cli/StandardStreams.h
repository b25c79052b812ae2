#pragma once

#include <string>
#include <string_view>

// "kvocount: PATH: reason" on standard error, both made safe for one line.
void Tell(std::string_view path, std::string_view reason);

// "kvocount: reason" on standard error.
void TellUsage(std::string_view reason);

// Writes text to standard output, buffered: a failure shows at the end.
void WriteOut(std::string_view text);

// Ends the writing to standard output; false, told, when what was written did
// not all reach it.
bool FinishStandardOutput();

// Writes out to standard output and ends; false, told, when it did not reach it.
bool WriteStandardOutput(const std::string& out);
