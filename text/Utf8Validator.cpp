#include "text/Utf8Validator.h"

#include <cstring>

#include "text/Utf8.h"

void TUtf8Validator::DecodeFullWindow() {
    const TUtf8Char ch = DecodeUtf8At(pending_, pending_ + Window);
    if (ch.CodePoint == NoCharacter) {
        invalid_ = true;
        return;
    }
    held_ = Window - ch.Length;
    std::memmove(pending_, pending_ + ch.Length, held_);
}

void TUtf8Validator::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (invalid_) return;
        if (held_ == 0 && static_cast<unsigned char>(c) < 0x80) continue;
        pending_[held_++] = c;
        if (held_ == Window) DecodeFullWindow();
    }
}

bool TUtf8Validator::Valid() const {
    if (invalid_) return false;
    return IsValidUtf8(std::string_view(pending_, held_));
}
