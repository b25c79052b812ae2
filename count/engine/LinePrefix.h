#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "text/TextMode.h"

// Up to Size words of up to eight bytes that a line may begin with at one
// place, matched against the eight bytes there at once: byte i of a word is
// byte i of the value (least significant first), and a word matches what
// begins with it. A word that begins with another is left out (it could only
// match where the other does); the places left over never match.
template <std::size_t Size> class TWordSet {
public:
    static constexpr std::size_t MaxBytes = 8;

    explicit TWordSet(std::span<const std::string_view> words) {
        std::fill(std::begin(value_), std::end(value_), uint64_t{1});
        std::size_t n = 0;
        for (std::string_view word : words) {
            const auto [value, mask] = Packed(word);
            bool covered = false;
            for (std::size_t i = 0; i < n && !covered; ++i) {
                if ((value & mask_[i]) == value_[i]) {
                    covered = true; // this word begins with a kept one
                } else if ((value_[i] & mask) == value) {
                    // A kept word that begins with this one gives way to it.
                    mask_[i] = mask, value_[i] = value;
                    covered = true;
                }
            }
            assert(covered || n < Size);
            if (!covered && n < Size) mask_[n] = mask, value_[n++] = value;
        }
    }

    // Whether bytes (as above) begin with one of the words. Bytes past the
    // end of what there is are 0, which no word holds.
    bool BeginsOne(uint64_t bytes) const {
        bool found = false;
        for (std::size_t i = 0; i < Size; ++i)
            found |= (bytes & mask_[i]) == value_[i];
        return found;
    }

private:
    static std::pair<uint64_t, uint64_t> Packed(std::string_view word) {
        uint64_t value = 0, mask = 0;
        for (std::size_t i = 0; i < word.size() && i < MaxBytes; ++i) {
            value |= uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
            mask |= uint64_t{0xFF} << (8 * i);
        }
        return {value, mask};
    }

    // A place without a word: no bytes give 1 under a mask of 0.
    uint64_t value_[Size], mask_[Size] = {};
};

// The first eight bytes of a line from one place on, as a text-mode read
// gives them (carriage returns left out, Ctrl-Z ends the text), packed as
// TWordSet matches them: read at once where they can be (Quick), otherwise
// gathered byte by byte, from later blocks too.
class TLinePrefix {
public:
    // The eight bytes at p at once, where the block (ending at end) holds them
    // and no carriage return is among them; false otherwise.
    static bool Quick(const char* p, const char* end, uint64_t& bytes) {
        if (end - p < 8) return false;
        std::memcpy(&bytes, p, 8);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
        // The usual test for a zero byte, on the bytes xor "\r".
        const uint64_t x = bytes ^ 0x0D0D0D0D0D0D0D0DULL;
        return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) == 0;
    }

    // Starts gathering byte by byte at p in a block that ends at end; returns
    // true when the bytes are whole (Bytes()), false when the block ended
    // before them (Pending()).
    bool Start(const char* p, const char* end) {
        bytes_ = 0;
        size_ = 0;
        return Gather(p, end);
    }

    // Gathers more from [p, end); returns true once the bytes are whole: eight
    // of them, or the line or the text ended before that.
    bool Gather(const char* p, const char* end) {
        for (; p < end && size_ < 8; ++p) {
            if (*p == '\n' || *p == CtrlZ) {
                pending_ = false;
                return true;
            }
            if (*p != '\r') bytes_ |= uint64_t{static_cast<unsigned char>(*p)} << (8 * size_++);
        }
        pending_ = size_ < 8;
        return !pending_;
    }

    // The text ended: what is gathered is all there is.
    void End() { pending_ = false; }

    // Waiting for more of the line.
    bool Pending() const { return pending_; }

    uint64_t Bytes() const { return bytes_; }

private:
    uint64_t bytes_ = 0;
    std::size_t size_ = 0;
    bool pending_ = false;
};
