#include "count/engine/LongLine.h"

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
        utf8_.Feed(run);
        bytes_.Feed(run);
        cp932_.Feed(run);
    }
}

template <class Scan> TLineEnd TLongLine<Scan>::Finish() {
    return utf8_.Valid() ? bytes_.Finish() : cp932_.Finish();
}

template class TLongLine<TCppScan>;
template class TLongLine<TPascalScan>;
