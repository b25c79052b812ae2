/*
 * Tracks the program's current cursor and mirrors it in Qt's override cursor stack, pushing one
 * entry on entering Wait and popping it on leaving.
 */
#include "platform/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

HCURSOR current;

} // namespace

HCURSOR LoadCursor(const void*, TCursorShape shape) {
    return HCURSOR{shape};
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current;
    // A nested TWaitCursor stops here both when built and when destroyed, so only the outermost
    // one pushes and pops.
    if (cursor == current) return previous;
    if (current.Shape != TCursorShape::Arrow) QGuiApplication::restoreOverrideCursor();
    if (cursor.Shape == TCursorShape::Wait) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    current = cursor;
    return previous;
}

TWaitCursor::TWaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

TWaitCursor::~TWaitCursor() {
    SetCursor(previous_);
}
