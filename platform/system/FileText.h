#pragma once

#include <string>

// A whole small file read in one go, or why it could not be.
struct TFileText {
    enum Status { Read, Missing, Failed };
    Status State = Failed;
    std::string Bytes;
};

// Reads the regular file at path. Anything that is not a regular file (a
// directory, a FIFO, a device) is refused without being read from.
TFileText ReadFileText(const std::string& path);
