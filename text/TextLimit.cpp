/*
 * Cuts text to a byte or character limit by stepping over whole decoded characters, so a cut falls
 * only between them.
 */
#include "text/TextLimit.h"

#include <cstring>

#include "text/Utf8.h"

std::string FitTextLimit(std::string_view text, unsigned textLimit) {
    if (textLimit == 0 || text.size() < textLimit) return std::string(text);
    // One byte is kept for the NUL: with textLimit 6 the room is 5, so two three-byte characters
    // are cut to one, 3 bytes long.
    const std::size_t room = textLimit - 1;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::size_t used = 0;
    while (begin + used < end) {
        const std::size_t length = DecodeUtf8At(begin + used, end).Length;
        if (used + length > room) break;
        used += length;
    }
    return std::string(text.substr(0, used));
}

std::string FitCharLimit(std::string_view text, unsigned maxChars) {
    if (maxChars == 0) return std::string(text);
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::size_t used = 0;
    for (unsigned chars = 0; chars < maxChars && begin + used < end; ++chars)
        used += DecodeUtf8At(begin + used, end).Length;
    return std::string(text.substr(0, used));
}

int CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // size is at least 1 here, so the limit is never the unlimited 0 and the result leaves room
    // for the NUL.
    const std::string fitted = FitTextLimit(text, static_cast<unsigned>(size));
    std::memcpy(buffer, fitted.data(), fitted.size());
    buffer[fitted.size()] = '\0';
    return static_cast<int>(fitted.size());
}
