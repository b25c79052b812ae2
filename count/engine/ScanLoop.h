#pragma once

#include <string_view>

// How a line scan takes its bytes: those that cannot matter in its state are
// passed by at once (Skip), the others told one at a time (Char) with whether
// each ends a double-byte character (EndsPair), until the bytes end or
// nothing more of the line matters (Done).
template <class Scan> void FeedScan(Scan& scan, std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && !scan.Done()) {
        const char* const next = scan.NextInteresting(p, end);
        scan.Skip(p, next);
        if (next == end) break;
        const char c = *next;
        p = next + 1;
        scan.Char(c, scan.EndsPair(c));
    }
}
