/*
 * Validates UTF-8 fed in pieces by collecting bytes in a four-byte window and decoding its first
 * character whenever it fills. Once invalid, it ignores further input.
 */
#include "text/Utf8Validator.h"

#include <cstdint>
#include <cstring>

#include "text/Utf8.h"

void TUtf8Validator::DecodeFullWindow() {
    // A full window holds even the longest character, so a failure here cannot come from a piece
    // ending too early.
    const TUtf8Char ch = DecodeUtf8At(pending_, pending_ + Window);
    if (ch.CodePoint == NoCharacter) {
        invalid_ = true;
        return;
    }
    held_ = Window - ch.Length;
    std::memmove(pending_, pending_ + ch.Length, held_);
}

void TUtf8Validator::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && !invalid_) {
        // Skipping ahead is allowed only with nothing held, or bytes would be lost from the middle
        // of a character.
        if (held_ == 0) {
            // ASCII eight bytes at a time: no high bit among them.
            uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0))
                p += 8;
            if (p == end) break;
            if (static_cast<unsigned char>(*p) < 0x80) {
                ++p;
                continue;
            }
        }
        pending_[held_++] = *p++;
        if (held_ == Window) DecodeFullWindow();
    }
}

bool TUtf8Validator::Valid() const {
    if (invalid_) return false;
    // Up to three bytes may still wait here: E3 81 alone is unfinished and invalid, but a later 82
    // completes it.
    return IsValidUtf8(std::string_view(pending_, held_));
}
