#pragma once

#include "platform/DialogTemplate.h"

#include <cstddef>
#include <functional>
#include <optional>

// The dialog manager's order of a template's controls, by entry index.
// - Tab steps to the next control with WS_TABSTOP, Shift+Tab to the
//   previous one.
// - The arrow keys step to the next or previous control of the same group:
//   the controls from one with WS_GROUP (or the first of the template) up
//   to the next one with WS_GROUP.
// Both wrap around, and pass over entries that canFocus refuses (hidden,
// disabled, or never focused, such as static texts).
using TCanFocus = std::function<bool(std::size_t index)>;

// The entries [First, End) of the group of entry index.
struct TGroupSpan {
    std::size_t First = 0;
    std::size_t End = 0;
};
TGroupSpan GroupOf(const TDialogTemplate& dialog, std::size_t index);

// from: the entry with the focus, none when no control has it. Empty when
// no entry can take the focus.
std::optional<std::size_t> NextTabStop(const TDialogTemplate& dialog,
                                       std::optional<std::size_t> from, bool forward,
                                       const TCanFocus& canFocus);
std::optional<std::size_t> NextInGroup(const TDialogTemplate& dialog, std::size_t from,
                                       bool forward, const TCanFocus& canFocus);
