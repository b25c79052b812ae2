#pragma once

#include "viewer/ViewState.h"

// The moves of a viewer as plain rules: each takes the state and gives the
// new state with the repaint that shows it. With no lines every move does
// nothing, so no move ever names a line outside the store.

TViewStep PageDown(const TViewState& s);
TViewStep PageUp(const TViewState& s);
// The Up and Down keys without Shift.
TViewStep LineUp(const TViewState& s);
TViewStep LineDown(const TViewState& s);
TViewStep FirstLine(const TViewState& s);
TViewStep LastLine(const TViewState& s);
// The scroll bar's thumb: the line at position becomes first and current.
TViewStep ThumbTo(const TViewState& s, unsigned position);
// A found line or an index entry: it becomes first and current.
TViewStep ShowLineFirst(const TViewState& s, int line);
// The mouse wheel: as a thumb move by lines (negative: towards the start),
// kept within the file.
TViewStep WheelBy(const TViewState& s, int lines);
