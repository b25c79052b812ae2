#pragma once

#include <cstddef>
#include <string_view>

// Whether a text handed over in pieces of any size is valid UTF-8, as
// IsValidUtf8 would judge the whole text, keeping only the bytes of one
// unfinished character. Characters are decoded by DecodeUtf8At.
class TUtf8Validator {
public:
    void Feed(std::string_view bytes);

    // Whether everything fed so far, taken as the whole text, is valid.
    bool Valid() const;

    // Whether the text is invalid whatever may follow.
    bool Broken() const { return invalid_; }

private:
    // The longest character; a window this long always decides its first one.
    static constexpr std::size_t Window = 4;

    void DecodeFullWindow();

    char pending_[Window] = {};
    std::size_t held_ = 0;
    bool invalid_ = false;
};
