/*
 * Sorts counted rows in place, by name or by one of their line counts with the name to settle
 * ties.
 */
#include "cli/RowSort.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t KeyOf(const TLineCounts& c, RowOrder order) {
    switch (order) {
    case RowOrder::Executable:
        return c.Executable;
    case RowOrder::Comment:
        return c.Comment;
    case RowOrder::Other:
        return c.Other;
    default:
        return c.Total();
    }
}

} // namespace

void SortRows(std::span<TCountedRow> rows, RowOrder order) {
    // The rows already stand as wanted.
    if (order == RowOrder::Given) return;
    // Stable: the same path named twice keeps its order.
    std::stable_sort(rows.begin(), rows.end(), [order](const TCountedRow& a, const TCountedRow& b) {
        if (order != RowOrder::Path) {
            const int64_t ka = KeyOf(a.Counts, order), kb = KeyOf(b.Counts, order);
            // Only unequal counts decide here: 30 goes before 12, while 12 and 12 go on to the
            // names.
            if (ka != kb) return ka > kb;
        }
        return a.Name < b.Name;
    });
}
