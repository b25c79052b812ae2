#include "viewer/ViewNavigation.h"

#include <algorithm>

namespace {

int PageStep(const TViewState& s) {
    return s.HalfPage ? s.Rows / 2 : s.Rows;
}

TViewStep Full(TViewState s) {
    return {s, TRepaint::Full};
}

TViewStep Unchanged(const TViewState& s) {
    return {s, TRepaint::None};
}

} // namespace

// Page Down:
//  1. When the view can move by a step, the first and the current line move
//     by it (the current one not past the last line).
//  2. Otherwise the last line becomes current.
TViewStep PageDown(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    const int step = PageStep(s);
    TViewState n = s;
    if (s.TopLine + step < s.LineCount) {
        n.TopLine += step;
        n.CurLine = std::min(s.CurLine + step, s.LineCount - 1);
        return Full(n);
    }
    if (s.CurLine == s.LineCount - 1) return Unchanged(s);
    n.CurLine = s.LineCount - 1;
    return Full(n);
}

// Page Up:
//  1. A view not at the top moves back a step (both lines), at most to 0.
//  2. At the top, the first line becomes current.
TViewStep PageUp(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    const int step = PageStep(s);
    TViewState n = s;
    if (s.TopLine != 0) {
        if (s.TopLine - step >= 0) {
            n.TopLine -= step;
            n.CurLine -= step;
        } else {
            n.TopLine = n.CurLine = 0;
        }
        return Full(n);
    }
    if (s.CurLine == 0) return Unchanged(s);
    n.CurLine = 0;
    return Full(n);
}

// Up:
//  1. A current line below the first row moves up within the view.
//  2. At the first row the text scrolls down by a row.
//  3. At the top of the file nothing happens.
// A current line out of view (the window was made smaller) takes the view
// along with a full repaint, since no row on screen shows it.
TViewStep LineUp(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    TViewState n = s;
    if (s.TopLine < s.CurLine && s.CurLine <= s.TopLine + s.Rows - 1) {
        --n.CurLine;
        return {n, TRepaint::TwoRows};
    }
    if (s.TopLine == 0) return Unchanged(s);
    --n.TopLine;
    --n.CurLine;
    return {n, s.CurLine == s.TopLine ? TRepaint::ScrollDown : TRepaint::Full};
}

// Down:
//  1. A current line above the last row moves down within the view, unless
//     it is the last line of the file.
//  2. At the last row the text scrolls up by a row while lines follow.
TViewStep LineDown(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    TViewState n = s;
    if (s.TopLine <= s.CurLine && s.CurLine < s.TopLine + s.Rows - 1) {
        if (s.CurLine >= s.LineCount - 1) return Unchanged(s);
        ++n.CurLine;
        return {n, TRepaint::TwoRows};
    }
    if (s.TopLine + s.Rows >= s.LineCount || s.CurLine >= s.LineCount - 1) return Unchanged(s);
    ++n.TopLine;
    ++n.CurLine;
    const bool atBottomRow = s.Rows > 0 && s.CurLine == s.TopLine + s.Rows - 1;
    return {n, atBottomRow ? TRepaint::ScrollUp : TRepaint::Full};
}

TViewStep FirstLine(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    TViewState n = s;
    n.TopLine = n.CurLine = 0;
    return Full(n);
}

TViewStep LastLine(const TViewState& s) {
    if (s.LineCount < 1) return Unchanged(s);
    TViewState n = s;
    // A window without a whole row still shows the last line first.
    n.TopLine = std::clamp(s.LineCount - s.Rows, 0, s.LineCount - 1);
    n.CurLine = s.LineCount - 1;
    return Full(n);
}

TViewStep ThumbTo(const TViewState& s, unsigned position) {
    if (position >= static_cast<unsigned>(std::max(s.LineCount, 0))) return Unchanged(s);
    return ShowLineFirst(s, static_cast<int>(position));
}

TViewStep ShowLineFirst(const TViewState& s, int line) {
    if (line < 0 || line >= s.LineCount) return Unchanged(s);
    TViewState n = s;
    n.TopLine = n.CurLine = line;
    return Full(n);
}

TViewStep WheelBy(const TViewState& s, int lines) {
    if (s.LineCount < 1 || lines == 0) return Unchanged(s);
    const int target = std::clamp(s.TopLine + lines, 0, s.LineCount - 1);
    if (target == s.TopLine && target == s.CurLine) return Unchanged(s);
    return ShowLineFirst(s, target);
}
