#pragma once

#include <cstdint>

#include "base/LineClass.h"

// The three counts of one file (or of a whole run). A file's total is their
// sum; lines in no count are in no total either.
struct TLineCounts {
    int64_t Executable = 0;
    int64_t Comment = 0;
    int64_t Other = 0;

    int64_t Total() const { return Executable + Comment + Other; }

    void Add(LineClass lineClass) {
        switch (lineClass) {
        case LineClass::Executable:
            ++Executable;
            break;
        case LineClass::Comment:
            ++Comment;
            break;
        case LineClass::Other:
            ++Other;
            break;
        case LineClass::None:
            break;
        }
    }

    TLineCounts& operator+=(const TLineCounts& other) {
        Executable += other.Executable;
        Comment += other.Comment;
        Other += other.Other;
        return *this;
    }

    bool operator==(const TLineCounts&) const = default;
};
