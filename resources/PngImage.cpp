/*
 * Turns character drawings into pixels and pixels into a complete PNG, without a compression
 * library. PixelArtOf looks each character up in a palette; EncodePng lays the pixels out as RGBA
 * rows and writes the signature and three chunks through PutChunk. The pixel data passes through
 * StoredZlib, which wraps it in the zlib format without making it smaller.
 */
#include "resources/PngImage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace {

// The CRC-32 that PNG uses, one table step per byte. As crc is inverted on entry and on return,
// the result for one piece can be passed in to continue with the next.
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

void PutChunk(std::vector<unsigned char>& out, const char type[5],
              const std::vector<unsigned char>& data) {
    // The length counts the data alone, while the checksum covers the type and the data; start
    // therefore lies behind the length.
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
std::vector<unsigned char> StoredZlib(const std::vector<unsigned char>& raw) {
    // The two bytes must form a multiple of 31: 0x7801 is 30721 = 31 * 991.
    std::vector<unsigned char> z{0x78, 0x01};
    // A stored block has a 16-bit length, so longer data is split.
    constexpr std::size_t maxBlock = 65535;
    std::size_t pos = 0;
    // Runs at least once, so that empty input still gets the final block the format requires.
    do {
        const std::size_t len = std::min(maxBlock, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, then its complement. The icon strip has 24 * (1 + 4 *
        // 96) = 9240 bytes, or 0x2418, written as 18 24 E7 DB.
        z.push_back(static_cast<unsigned char>(len));
        z.push_back(static_cast<unsigned char>(len >> 8));
        z.push_back(static_cast<unsigned char>(~len));
        z.push_back(static_cast<unsigned char>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes. Both sums stay below 65521 and so fit in 16 bits each;
    // the single byte 1 gives a = 2, b = 2 and the result 0x00020002.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    return z;
}

} // namespace

TPixelArt PixelArtOf(const std::vector<std::string_view>& rows,
                     const std::vector<TPaletteEntry>& palette) {
    TPixelArt art;
    art.Height = static_cast<int>(rows.size());
    art.Width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (std::string_view row : rows) {
        assert(static_cast<int>(row.size()) == art.Width);
        for (char key : row) {
            // The first palette entry with the key wins. Without asserts, an unknown key becomes a
            // transparent pixel.
            std::uint32_t argb = 0;
            bool found = false;
            for (const TPaletteEntry& entry : palette) {
                if (entry.Key == key) {
                    argb = entry.Argb;
                    found = true;
                    break;
                }
            }
            assert(found);
            (void)found;
            art.Pixels.push_back(argb);
        }
    }
    return art;
}

// Pixels must hold Width * Height values, as PixelArtOf provides for rows of equal length.
std::vector<unsigned char> EncodePng(const TPixelArt& image) {
    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBig32(header, static_cast<std::uint32_t>(image.Width));
    PutBig32(header, static_cast<std::uint32_t>(image.Height));
    // 8 bits per channel, RGBA, deflate, no filter method, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header);

    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(image.Height) * (1 + 4 * image.Width));
    for (int y = 0; y < image.Height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t p = image.Pixels[static_cast<std::size_t>(y * image.Width + x)];
            // PNG wants red, green, blue, alpha, while alpha is on top in the pixel: 0xFF808000
            // becomes 80 80 00 FF.
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
            raw.push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}
