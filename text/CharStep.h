#pragma once

#include <cstddef>

// CP932 character stepping shared by the counting core and the viewer. A line
// (or a document) that is valid UTF-8 needs no stepping: UTF-8 never hides an
// ASCII byte inside a character (text/Utf8.h). Anything else is read as CP932,
// where the second byte of a double-byte character may look like "{", "}" or
// a backslash.

inline bool IsSjisLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

inline bool IsSjisTrail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Length in bytes (1 or 2) of the CP932 character at p; a lead byte without a
// valid trail byte is a character of its own.
inline std::size_t SjisCharLength(const char* p, const char* end) {
    if (end - p >= 2 && IsSjisLead(static_cast<unsigned char>(p[0])) &&
        IsSjisTrail(static_cast<unsigned char>(p[1])))
        return 2;
    return 1;
}
