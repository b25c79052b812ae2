/*
 * Runs a line's pieces, cut at carriage returns, through one scan until the first byte of 0x80 or
 * above and through two from there, then takes the result of the reading that the whole line bears
 * out.
 */
#include "count/engine/LongLine.h"

#include <algorithm>

#include "count/engine/ByteScan.h"
#include "count/engine/CppScan.h"
#include "count/engine/PascalScan.h"

template <class Scan> void TLongLine<Scan>::Feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* const cr = FindByte(p, end, '\r');
        const std::string_view run(p, static_cast<std::size_t>(cr - p));
        p = cr == end ? end : cr + 1;
        if (run.empty()) continue;
        empty_ = false;
        std::string_view rest = run;
        if (!highByte_) {
            const auto high = std::ranges::find_if(
                run, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            const auto before = static_cast<std::size_t>(high - run.begin());
            bytes_.Feed(run.substr(0, before));
            if (before == run.size()) continue;
            highByte_ = true;
            // Taken before bytes_ reads the high byte: up to here the two readings agree, so what
            // came earlier need not be fed again.
            cp932_ = bytes_.AsCp932();
            rest = run.substr(before);
        }
        utf8_.Feed(run);
        if (!utf8_.Broken()) bytes_.Feed(rest);
        cp932_.Feed(rest);
    }
}

template <class Scan> TLineEnd TLongLine<Scan>::Finish() {
    if (!highByte_) return bytes_.Finish();
    return utf8_.Valid() ? bytes_.Finish() : cp932_.Finish();
}

template class TLongLine<TCppScan>;
template class TLongLine<TPascalScan>;
