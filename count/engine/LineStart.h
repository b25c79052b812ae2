#pragma once

#include <cstdint>
#include <string>

#include "base/LineClass.h"

// What a line's start carries over from the lines before it: the language's
// state there and, for the states that need one, a word (a raw string's
// delimiter). State 0 is outside every comment and literal and 1 inside the
// language's first kind of block comment; each language numbers the others.
struct TLineStart {
    uint8_t State = 0;
    std::string Word;

    friend bool operator==(const TLineStart&, const TLineStart&) = default;
};

inline const TLineStart OutsideStart{};
inline const TLineStart CommentStart{1, {}};

// A line's class and where the next line starts.
struct TLineEnd {
    LineClass Class = LineClass::None;
    TLineStart Next;

    friend bool operator==(const TLineEnd&, const TLineEnd&) = default;
};
