#pragma once

#include <cstdint>

#include "text/CharStep.h"

// Where the CP932 characters of a line start, followed byte by byte or over
// runs passed by: whether a byte is the second of a double-byte character.
class TSjisSteps {
public:
    // Whether c, the next byte, ends a double-byte character.
    bool Byte(char c) {
        const auto u = static_cast<unsigned char>(c);
        const bool ends = lead_ && IsSjisTrail(u);
        lead_ = !ends && IsSjisLead(u);
        return ends;
    }

    // The bytes [begin, end) passed by; whether the last of them ends a
    // double-byte character. After a byte that cannot lead a pair the next
    // byte starts a character, so only the bytes that may lead one after the
    // last such byte matter: they pair off two by two (every byte that may
    // lead a pair may also end one).
    bool Skip(const char* begin, const char* end) {
        if (begin == end) return false;
        const char* k = end - 1;
        while (k > begin && IsSjisLead(static_cast<unsigned char>(k[-1])))
            --k;
        const auto leads = static_cast<int>(end - 1 - k);
        if (k > begin)
            lead_ = leads % 2 == 1;
        else
            lead_ = (leads - int{lead_}) % 2 != 0;
        return Byte(end[-1]);
    }

    // The last byte may lead a pair with the next.
    bool LeadPending() const { return lead_; }

private:
    bool lead_ = false;
};
