/*
 * Finds where keyboard focus moves in a dialog template. Both searches use one wrapping scan: tab
 * stops over all entries, arrow keys over the span that GroupOf finds around the focused entry.
 */
#include "platform/DialogGroups.h"

namespace {

// The first entry after (or before) from within [first, end), wrapping,
// that take accepts; from itself comes last.
std::optional<std::size_t> Step(std::size_t first, std::size_t end, std::size_t from, bool forward,
                                const std::function<bool(std::size_t)>& take) {
    const std::size_t count = end - first;
    for (std::size_t step = 1; step <= count; ++step) {
        // Offsets count from first. With first 2, end 5 and from 2, going backward tries 4, 3,
        // then 2 itself.
        const std::size_t offset =
            forward ? (from - first + step) % count : (from - first + count - step % count) % count;
        if (take(first + offset)) return first + offset;
    }
    return std::nullopt;
}

} // namespace

// Needs a valid index. With WS_GROUP on entries 0 and 3 of six, index 4 walks back to 3 and on to
// 6, giving [3, 6).
TGroupSpan GroupOf(const TDialogTemplate& dialog, std::size_t index) {
    const auto& controls = dialog.Controls;
    TGroupSpan span{index, index + 1};
    while (span.First > 0 && (controls[span.First].Style & WS_GROUP) == 0)
        --span.First;
    while (span.End < controls.size() && (controls[span.End].Style & WS_GROUP) == 0)
        ++span.End;
    return span;
}

std::optional<std::size_t> NextTabStop(const TDialogTemplate& dialog,
                                       std::optional<std::size_t> from, bool forward,
                                       const TCanFocus& canFocus) {
    const std::size_t count = dialog.Controls.size();
    // Must come before the start is chosen, as count - 1 would wrap around for an empty template.
    if (count == 0) return std::nullopt;
    // Without a focus, Tab starts at the first entry and Shift+Tab at the
    // last.
    const std::size_t start = from ? *from : (forward ? count - 1 : 0);
    return Step(0, count, start, forward, [&](std::size_t i) {
        return (dialog.Controls[i].Style & WS_TABSTOP) != 0 && canFocus(i);
    });
}

std::optional<std::size_t> NextInGroup(const TDialogTemplate& dialog, std::size_t from,
                                       bool forward, const TCanFocus& canFocus) {
    // WS_TABSTOP plays no part here, so arrows reach group members that Tab passes over.
    const TGroupSpan span = GroupOf(dialog, from);
    return Step(span.First, span.End, from, forward, canFocus);
}
