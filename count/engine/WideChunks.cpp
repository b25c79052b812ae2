/*
 * Fills, at constant initialization, the table Splat loads from: row 10, for a line feed, holds 32
 * tens.
 */
#include "count/engine/WideChunks.h"

#if defined(KVO_WIDE_CHUNKS)

namespace {

constexpr TSplats MakeSplats() {
    TSplats splats{};
    for (int value = 0; value < 256; ++value) {
        for (unsigned char& byte : splats.Byte[value])
            byte = static_cast<unsigned char>(value);
    }
    return splats;
}

} // namespace

const TSplats Splats = MakeSplats();

#endif
