/*
 * Copies the runs between carriage returns in bulk until the bytes end or the limit is reached.
 */
#include "text/TextMode.h"

#include <algorithm>
#include <cstring>

bool AppendWithoutCr(std::string& out, std::string_view bytes, std::size_t limit) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (cr == nullptr) cr = end;
        // The min keeps the subtraction from wrapping when out is already longer than limit. A
        // full out still accepts carriage returns, since an empty run needs no room.
        const std::size_t room = limit - std::min(limit, out.size());
        const std::size_t n = static_cast<std::size_t>(cr - p);
        if (n > room) {
            out.append(p, room);
            return false;
        }
        out.append(p, n);
        p = cr == end ? end : cr + 1;
    }
    return true;
}
