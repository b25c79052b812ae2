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

// Words of up to eight bytes that a line may begin with at one place, matched
// against the eight bytes there at once: byte i of a word is byte i of the
// value (least significant first), and a word matches what begins with it. A
// word that begins with another is left out (it could only match where the
// other does). The first two bytes pick by table the one word that can match,
// so words may begin with at most MaxFirsts (two) bytes, and no two kept words
// with the same two (which the directive tables and "REM" keep to).
class TWordSet {
public:
    static constexpr std::size_t MaxBytes = 8;
    static constexpr std::size_t MaxWords = 15;
    static constexpr std::size_t MaxFirsts = 2;

    explicit TWordSet(std::span<const std::string_view> words) {
        std::size_t n = 0;
        for (std::string_view word : words) {
            const auto [value, mask] = Packed(word);
            bool covered = false;
            for (std::size_t i = 1; i <= n && !covered; ++i) {
                if ((value & mask_[i]) == value_[i]) {
                    covered = true; // this word begins with a kept one
                } else if ((value_[i] & mask) == value) {
                    // A kept word that begins with this one gives way to it.
                    mask_[i] = mask, value_[i] = value;
                    covered = true;
                }
            }
            assert(covered || n < MaxWords);
            if (!covered && n < MaxWords) ++n, mask_[n] = mask, value_[n] = value;
        }
        // The row of a first byte is one bit of it, one where the two first
        // bytes differ: a byte that begins no word finds a word there that
        // begins with another byte, and does not match it.
        unsigned char firsts[MaxFirsts] = {};
        std::size_t rows = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            const auto first = static_cast<unsigned char>(value_[i]);
            if (std::find(firsts, firsts + rows, first) == firsts + rows) {
                assert(rows < MaxFirsts);
                if (rows < MaxFirsts) firsts[rows++] = first;
            }
        }
        if (rows == 2)
            rowShift_ = static_cast<unsigned>(
                std::countr_zero(static_cast<unsigned>(firsts[0] ^ firsts[1])));
        for (std::size_t i = 1; i <= n; ++i) {
            const auto first = static_cast<unsigned char>(value_[i]);
            if (std::find(firsts, firsts + rows, first) == firsts + rows) continue;
            uint8_t* row = slot_[first >> rowShift_ & 1];
            if ((mask_[i] >> 8 & 0xFF) == 0) {
                std::fill(row, row + 256, static_cast<uint8_t>(i)); // a word of one byte
            } else {
                assert(row[value_[i] >> 8 & 0xFF] == 0);
                row[value_[i] >> 8 & 0xFF] = static_cast<uint8_t>(i);
            }
            span_ |= mask_[i];
        }
    }

    // Whether bytes (as above) begin with one of the words. Bytes past the
    // end of what there is are 0, which no word holds.
    bool BeginsOne(uint64_t bytes) const {
        const std::size_t slot = slot_[bytes >> rowShift_ & 1][bytes >> 8 & 0xFF];
        return (bytes & mask_[slot]) == value_[slot];
    }

    // The bytes of the longest word, as a mask over bytes as above: only
    // these matter to BeginsOne.
    uint64_t Span() const { return span_; }

private:
    static std::pair<uint64_t, uint64_t> Packed(std::string_view word) {
        uint64_t value = 0, mask = 0;
        for (std::size_t i = 0; i < word.size() && i < MaxBytes; ++i) {
            value |= uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
            mask |= uint64_t{0xFF} << (8 * i);
        }
        return {value, mask};
    }

    // Slot 0 holds no word: no bytes give 1 under a mask of 0.
    unsigned rowShift_ = 0;
    uint8_t slot_[MaxFirsts][256] = {};
    uint64_t value_[MaxWords + 1] = {1}, mask_[MaxWords + 1] = {};
    uint64_t span_ = 0;
};

// The first eight bytes of a line from one place on, as a text-mode read
// gives them (carriage returns left out, Ctrl-Z ends the text), packed as
// TWordSet matches them: read at once where they can be (Quick), otherwise
// gathered byte by byte, from later blocks too.
class TLinePrefix {
public:
    // The eight bytes at p at once, where the block (ending at end) holds them
    // and no carriage return is among those of span (a mask as TWordSet's);
    // false otherwise.
    static bool Quick(const char* p, const char* end, uint64_t span, uint64_t& bytes) {
        if (end - p < 8) return false;
        std::memcpy(&bytes, p, 8);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
        // The usual test for a zero byte, on the bytes xor "\r": exact below
        // the first zero byte, so exact for the bytes of span.
        const uint64_t x = bytes ^ 0x0D0D0D0D0D0D0D0DULL;
        return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL & span) == 0;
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
