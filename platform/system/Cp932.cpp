/*
 * Converts between CP932 and Unicode with a table that iconv fills on first use. Decoding indexes
 * the table by the bytes of a character; encoding looks code points up in a reverse map built from
 * the same table, so both directions agree.
 */
#include "platform/system/Cp932.h"

#include <array>
#include <iconv.h>
#include <memory>
#include <unordered_map>

#include "text/CharStep.h"

namespace {

// A two-byte character sits in pair at lead << 8 | trail, so the bytes 82 A0 are entry 0x82A0.
struct Cp932Table {
    std::array<char32_t, 256> single{};
    std::unique_ptr<char32_t[]> pair{new char32_t[65536]};

    Cp932Table() {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        auto decode = [cd](const char* bytes, std::size_t n) -> char32_t {
            // Without a converter, a single byte that is not negative as a char stands for itself,
            // and everything else is NoCharacter.
            if (cd == reinterpret_cast<iconv_t>(-1))
                return n == 1 && bytes[0] >= 0 ? bytes[0] : NoCharacter;
            char in[2] = {bytes[0], n > 1 ? bytes[1] : '\0'};
            char out[8];
            char* inp = in;
            char* outp = out;
            std::size_t inLeft = n, outLeft = sizeof out;
            // Resets the converter, so that a failed sequence cannot affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Success means that all input was used and exactly one UTF-32 unit came out.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
                inLeft != 0 || sizeof out - outLeft != 4)
                return NoCharacter;
            auto* u = reinterpret_cast<unsigned char*>(out);
            // Put together byte by byte, so the host's byte order does not matter: 42 30 00 00
            // gives U+3042.
            return char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 |
                   char32_t(u[3]) << 24;
        };
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            single[b] = decode(&c, 1);
        }
        // new[] leaves the entries uninitialized, and pairs the loop below skips must read as
        // NoCharacter.
        for (int i = 0; i < 65536; ++i)
            pair[i] = NoCharacter;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsSjisLead(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsSjisTrail(static_cast<unsigned char>(trail))) continue;
                char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                pair[lead << 8 | trail] = decode(two, 2);
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

const Cp932Table& Table() {
    static const Cp932Table table;
    return table;
}

// The CP932 code of each character: one byte, or lead << 8 | trail.
const std::unordered_map<char32_t, uint16_t>& Codes() {
    static const auto codes = [] {
        std::unordered_map<char32_t, uint16_t> all;
        const Cp932Table& table = Table();
        // try_emplace keeps the first entry, and codes are visited upward with single bytes first;
        // that makes the lowest code win.
        for (int b = 0; b < 256; ++b) {
            if (table.single[b] != NoCharacter) all.try_emplace(table.single[b], b);
        }
        for (int i = 0x8100; i < 65536; ++i) {
            if (table.pair[i] != NoCharacter) all.try_emplace(table.pair[i], i);
        }
        return all;
    }();
    return codes;
}

} // namespace

char32_t Cp932CharToUnicode(std::string_view ch) {
    // The cast matters where char is signed: byte 0x82 would otherwise index with -126.
    if (ch.size() == 1) return Table().single[static_cast<unsigned char>(ch[0])];
    if (ch.size() == 2)
        return Table()
            .pair[static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1])];
    return NoCharacter;
}

std::string Cp932ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            out += *p++;
            continue;
        }
        std::size_t len = SjisCharLength(p, end);
        char32_t cp = Cp932CharToUnicode(std::string_view(p, len));
        if (cp == NoCharacter && len == 2) {
            // A pair that decodes to nothing: each byte stands on its own.
            len = 1;
            cp = Cp932CharToUnicode(std::string_view(p, 1));
        }
        AppendUtf8(out, cp == NoCharacter ? U'\uFFFD' : cp);
        // After a failed pair len is 1, so its second byte is read again as the start of the next
        // character.
        p += len;
    }
    return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const TUtf8Char ch = DecodeUtf8At(p, end);
        // One bad character fails the whole text; no partial result is returned.
        if (ch.CodePoint == NoCharacter) return std::nullopt;
        p += ch.Length;
        if (ch.CodePoint < 0x80) {
            out += static_cast<char>(ch.CodePoint);
            continue;
        }
        const auto it = Codes().find(ch.CodePoint);
        if (it == Codes().end()) return std::nullopt;
        // 0x82A0 is written as 82 then A0; codes up to 0xFF have no lead byte.
        if (it->second > 0xFF) out += static_cast<char>(it->second >> 8);
        out += static_cast<char>(it->second & 0xFF);
    }
    return out;
}
